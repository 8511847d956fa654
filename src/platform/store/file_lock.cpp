#include "platform/store/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cf::store {

FileLock FileLock::take(const std::filesystem::path& db) {
  FileLock lock;
  const std::string name = db.string() + ".lock";
  lock.fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) {
    lock.reason_ = std::string("cannot open ") + name + ": " + std::strerror(errno);
    return lock;
  }
  // flock, not fcntl: closing another descriptor of the file in this process
  // must not drop it, and SQLite's fcntl locks on the database stay apart.
  int rc;
  do rc = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lock.state_ = State::Held;
    lock.reason_.clear();
  } else if (errno == EWOULDBLOCK) {
    lock.state_ = State::HeldByOther;
    lock.reason_ = "another game is using it";
  } else {
    lock.reason_ = std::string("cannot lock ") + name + ": " + std::strerror(errno);
  }
  if (!lock.held()) {
    ::close(lock.fd_);
    lock.fd_ = -1;
  }
  return lock;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      reason_(std::move(other.reason_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace cf::store
