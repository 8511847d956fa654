/*
 * Appends event lines to a file with plain POSIX calls. append() first retries the waiting lines
 * through writePending(), then writes the new one, and a line that fails joins the back of the
 * queue. A negative fd_ means there is no file, and append() and close() then do nothing.
 */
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
  // The error is not checked because a missing folder makes open() fail just below, and that is
  // reported.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    std::fprintf(stderr, "chainfling: cannot open events log %s (%s); events are not logged\n", path.c_str(),
                 std::strerror(errno));
}

// The members start from their defaults, so the close() inside the assignment finds no file to
// close.
EventsLog::EventsLog(EventsLog&& other) noexcept { *this = std::move(other); }

EventsLog& EventsLog::operator=(EventsLog&& other) noexcept {
  if (this != &other) {
    // Gives this log's own waiting lines their last try before its file is replaced.
    close();
    // Leaves `other` without a descriptor, so the two objects do not both close it.
    fd_ = std::exchange(other.fd_, -1);
    failing_ = other.failing_;
    error_ = std::move(other.error_);
    path_ = std::move(other.path_);
    pending_ = std::move(other.pending_);
    dropped_ = std::exchange(other.dropped_, 0);
    // A moved-from deque may still hold elements, so it is emptied explicitly.
    other.pending_.clear();
  }
  return *this;
}

EventsLog::~EventsLog() { close(); }

void EventsLog::close() {
  if (fd_ < 0) return;
  writePending();
  // Counts lines still waiting and those pushed out earlier: 1000 waiting and 5 dropped are
  // reported as 1005.
  if (const std::size_t lost = pending_.size() + dropped_; lost > 0)
    std::fprintf(stderr, "chainfling: %zu events could not be written to the events log %s (%s)\n", lost, path_.c_str(),
                 error_.c_str());
  ::close(fd_);
  fd_ = -1;
  pending_.clear();
  dropped_ = 0;
}

void EventsLog::append(std::string_view json) {
  assert(json.find('\n') == std::string_view::npos && "an event must be a single line");
  if (fd_ < 0) return;
  std::string line;
  line.reserve(json.size() + 1);
  line.append(json).push_back('\n');
  // Waiting lines go first, so the log keeps the order of events.
  if (writePending() && writeLine(line)) return;
  if (pending_.size() >= kMaxPending) {
    pending_.pop_front();
    ++dropped_;
  }
  pending_.push_back(std::move(line));
}

bool EventsLog::writePending() {
  while (!pending_.empty()) {
    // The failed line stays in front, so the next try starts with it and the order holds.
    if (!writeLine(pending_.front())) return false;
    pending_.pop_front();
  }
  return true;
}

// One buffer, one write: with O_APPEND the line lands whole even if another
// process appends to the same file. A short write is cut back off.
bool EventsLog::writeLine(const std::string& line) {
  // The length to cut back to if the line goes out only in part.
  const off_t before = ::lseek(fd_, 0, SEEK_END);
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    // A signal came before any byte was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is reported as a full disk.
      error_ = std::strerror(n == 0 ? ENOSPC : errno);
      if (left < line.size() && before >= 0 && ::ftruncate(fd_, before) != 0) {
        // Cannot cut it back: end the broken line so the next one starts clean.
        const ssize_t ignored = ::write(fd_, "\n", 1);
        (void)ignored;
      }
      // One message per run of failures; the flag clears with the next line written.
      if (!failing_)
        std::fprintf(stderr, "chainfling: writing events log %s failed (%s); keeping the events to write later\n",
                     path_.c_str(), error_.c_str());
      failing_ = true;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (failing_) std::fprintf(stderr, "chainfling: writing events log %s works again\n", path_.c_str());
  failing_ = false;
  return true;
}

}  // namespace cf::sdk
