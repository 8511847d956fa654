// The progress store: everything the game remembers between launches.
//
// A key maps to a 32-bit int or a 32-bit float. Reads come from memory and never
// fail: an absent key, or a key that holds the other type, reads as the caller's
// default. Writes go to memory at once and reach the file (SQLite, WAL) in one
// transaction per frame, from endFrame(); flush(), suspend() and the destructor
// commit at once. A killed game therefore loses at most the frame it was in.
//
// Failures, two kinds:
// - A file proven damaged (not a database, a failed integrity check that no
//   repair mends, another program's table) is moved aside, never deleted, and a
//   fresh file starts with every entry that could still be read from it.
// - A passing failure (no file descriptors, a full disk, a read-only file, a
//   lock held by another game) never touches the file: the game plays from
//   memory (from what the file holds when it can still be read), keeps
//   retrying, and says at exit what could not be saved.
// Every such event is one line on stderr.
//
// Main thread only. Depends on nothing but the standard library (SQLite stays in
// the .cpp files).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/file_lock.h"

namespace cf::store {

struct Database;  // the SQLite connection and its statements; defined in store.cpp
struct Opened;    // a file opened and checked; defined in store.cpp

enum class ValueType : std::uint8_t { Int, Float };

struct Value {
  ValueType type = ValueType::Int;
  std::int32_t i = 0;  // meaningful when type is Int
  float f = 0.0f;      // meaningful when type is Float
};

using Values = std::map<std::string, Value, std::less<>>;

class Store {
 public:
  // Opens (or creates) the store file at `path`, creating its parent folders.
  // Never fails; see the failure kinds above. Holds "<path>.lock" while open,
  // so a second game on the same file plays without saving.
  static Store open(const std::filesystem::path& path);

  // A store backed by an in-memory database, for tests: same code path, no file.
  static Store inMemory();

  Store(Store&&) noexcept;
  Store& operator=(Store&&) noexcept;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store();  // commits pending writes

  std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  bool hasKey(std::string_view key) const;  // of either type
  // The stored value when the key holds that type, else nothing.
  std::optional<std::int32_t> findInt(std::string_view key) const;
  std::optional<float> findFloat(std::string_view key) const;

  // A write may change a key's type. Writing the value a key already holds is
  // a no-op, so a frame that only rewrites old values makes no commit.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);

  // Called by the engine once per frame, after the frame's writes: commits them
  // in one transaction if there are any.
  void endFrame();
  // Commits pending writes now (after a purchase, before a risky moment).
  void flush();
  // The application is going to the background: commit now.
  void suspend();
  // The game is quitting: commit, say what could not be saved, close the file.
  // The values stay readable; nothing more is saved.
  void close();

  // Writes not yet committed to the file.
  std::size_t pendingWrites() const { return dirty_.size(); }
  // Successful commits since the store was opened (for tests and benchmarks).
  std::uint64_t commitCount() const { return commits_; }
  // True while the store writes to its file; false while it plays from memory.
  bool persistent() const { return db_ && !path_.empty(); }
  // The file this store belongs to (also while it cannot use it); empty for an
  // in-memory store.
  const std::filesystem::path& path() const { return path_; }
  // Why progress is not being saved right now; empty while it is.
  const std::string& unsavedReason() const { return unsaved_; }

 private:
  Store(std::unique_ptr<Database> db, std::filesystem::path path);
  void write(std::string_view key, Value value);
  // `force`: flush, suspend and close try even while a failing commit is backing off.
  void commit(bool force);
  void attach(Opened&& opened);
  void replaceBroken(Opened&& broken);
  // Plays from memory: from the file's values if it can still be read.
  void playWithoutSaving(const std::string& reason, bool retry);
  // `atOnce`: flush and close try now rather than after the delay.
  void retryAttach(bool atOnce);
  // At close: one line naming what could not be saved.
  void reportUnsaved() const;

  std::unique_ptr<Database> db_;
  std::filesystem::path path_;
  FileLock lock_;
  bool commitFailing_ = false;  // reported once on stderr until a commit succeeds
  // After a failed commit, end-of-frame commits wait until then, so a locked or
  // full disk costs one slow frame a second rather than every frame.
  std::chrono::steady_clock::time_point retryAfter_{};
  std::uint64_t commits_ = 0;
  Values values_;  // what reads see
  Values dirty_;   // written since the last commit
  std::string unsaved_;  // why the file is not in use (or the last commit failed)
  // Playing from memory: try the file again from then on, and use it only if
  // it still holds what this run started from.
  bool retryAttach_ = false;
  std::chrono::steady_clock::time_point attachAfter_{};
  Values baseline_;
};

}  // namespace cf::store
