// One game per save: an advisory lock on a file beside the store, held for as
// long as the store is open. SQLite's own locks last one transaction only, so
// two games on one save would otherwise overwrite each other's progress.
#pragma once

#include <filesystem>
#include <string>

namespace cf::store {

class FileLock {
 public:
  enum class State { Held, HeldByOther, Unavailable };

  FileLock() = default;
  // Locks "<db>.lock", creating it. Never blocks.
  static FileLock take(const std::filesystem::path& db);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  // Why the lock could not be had, for one line on stderr.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string reason_ = "not locked";
};

}  // namespace cf::store
