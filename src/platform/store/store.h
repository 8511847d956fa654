// The progress store: everything the game remembers between launches.
//
// A key maps to a 32-bit int or a 32-bit float. Reads come from memory and never
// fail: an absent key, or a key that holds the other type, reads as the caller's
// default. Writes go to memory at once and reach the file (SQLite, WAL) in one
// transaction per frame, from endFrame(); flush(), suspend() and the destructor
// commit at once. A killed game therefore loses at most the frame it was in.
//
// Main thread only. Depends on nothing but the standard library (SQLite stays in
// store.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cf::store {

struct Database;  // the SQLite connection and its statements; defined in store.cpp

enum class ValueType : std::uint8_t { Int, Float };

struct Value {
  ValueType type = ValueType::Int;
  std::int32_t i = 0;  // meaningful when type is Int
  float f = 0.0f;      // meaningful when type is Float
};

class Store {
 public:
  // Opens (or creates) the store file at `path`, creating its parent folders.
  // Never fails: a corrupt or unreadable file is renamed aside to
  // "<path>.corrupt-<timestamp>" (with its -wal and -shm) and a fresh file is
  // used; if no file can be used at all the store lives in memory for this run.
  // Either case prints one line on stderr.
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

  // Writes not yet committed to the file.
  std::size_t pendingWrites() const { return dirty_.size(); }
  // Successful commits since the store was opened (for tests and benchmarks).
  std::uint64_t commitCount() const { return commits_; }
  // False when the store fell back to memory because no file could be used.
  bool persistent() const { return persistent_; }
  // The file in use; empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }

 private:
  Store(std::unique_ptr<Database> db, std::filesystem::path path, bool persistent);
  void write(std::string_view key, Value value);
  // `force`: flush, suspend and close try even while a failing commit is backing off.
  void commit(bool force);

  std::unique_ptr<Database> db_;
  std::filesystem::path path_;
  bool persistent_ = false;
  bool commitFailing_ = false;  // reported once on stderr until a commit succeeds
  // After a failed commit, end-of-frame commits wait until then, so a locked or
  // full disk costs one slow frame a second rather than every frame.
  std::chrono::steady_clock::time_point retryAfter_{};
  std::uint64_t commits_ = 0;
  std::map<std::string, Value, std::less<>> values_;  // what reads see
  std::map<std::string, Value, std::less<>> dirty_;   // written since the last commit
};

}  // namespace cf::store
