#include "platform/sdk/events_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace cf::sdk {

EventsLog::EventsLog(const std::filesystem::path& path) : path_(path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    std::fprintf(stderr, "chainfling: cannot open events log %s (%s); events are not logged\n", path.c_str(),
                 std::strerror(errno));
}

EventsLog::EventsLog(EventsLog&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), failing_(other.failing_), path_(std::move(other.path_)) {}

EventsLog& EventsLog::operator=(EventsLog&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    failing_ = other.failing_;
    path_ = std::move(other.path_);
  }
  return *this;
}

EventsLog::~EventsLog() {
  if (fd_ >= 0) ::close(fd_);
}

void EventsLog::append(std::string_view json) {
  assert(json.find('\n') == std::string_view::npos && "an event must be a single line");
  if (fd_ < 0) return;
  // One buffer, one write: with O_APPEND the line lands whole even if another
  // process appends to the same file.
  std::string line;
  line.reserve(json.size() + 1);
  line.append(json).push_back('\n');
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!failing_)
        std::fprintf(stderr, "chainfling: writing events log %s failed (%s)\n", path_.c_str(), std::strerror(errno));
      failing_ = true;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace cf::sdk
