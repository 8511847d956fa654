// A broken store file is moved aside, never deleted, and the game starts on a fresh one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"

namespace cf::store {
namespace {

namespace fs = std::filesystem;
using cf::testing::readFile;
using cf::testing::TempDir;
using cf::testing::writeFile;

// mt19937 gives the same sequence for the same seed everywhere, so a failure can be repeated and a
// test can rebuild the bytes it wrote instead of keeping them.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A real store file with enough keys to span many pages, checkpointed and closed.
std::string realStoreBytes(const fs::path& scratch) {
  {
    Store s = Store::open(scratch);
    for (int i = 0; i < 2000; ++i) s.setFloat("key_number_" + std::to_string(i), static_cast<float>(i));
  }
  return readFile(scratch);
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first: with a shorter s the subtraction would wrap around and compare()
  // would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The database files moved aside (their -wal and -shm companions not counted).
std::vector<fs::path> filesAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // One move can leave three files, so counting the companions would make a single broken store
    // look like several.
    if (name.find(".corrupt-") != std::string::npos && !endsWith(name, "-wal") && !endsWith(name, "-shm"))
      found.push_back(e.path());
  }
  return found;
}

// One way to break a store. make returns the bytes to plant and may first build a real store at
// scratch; the lambdas below capture nothing, so they convert to this plain function pointer.
struct BrokenFile {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

// The damage goes from plain noise to a mostly sound database. "SQLite format 3" has 15
// characters, so length 16 takes in the closing zero byte that belongs to SQLite's file header,
// and 16 + 8176 gives 8192 bytes, as in the first case.
const BrokenFile kBrokenFiles[] = {
    {"garbage", [](const fs::path&) { return randomBytes(8192, 7); }},
    {"header then garbage", [](const fs::path&) { return std::string("SQLite format 3", 16) + randomBytes(8176, 9); }},
    {"truncated store", [](const fs::path& scratch) {
       std::string bytes = realStoreBytes(scratch);
       // The first page survives and still describes the full database, but half of the pages are
       // gone.
       return bytes.substr(0, bytes.size() / 2);
     }},
    {"store with a page overwritten", [](const fs::path& scratch) {
       std::string bytes = realStoreBytes(scratch);
       const std::string noise = randomBytes(4096, 11);
       // Bytes 4096 to 8191 are replaced and the length stays the same. The header page is
       // untouched, so the damage shows only when the table is read.
       bytes.replace(4096, 4096, noise);  // page 2: the first page of the table
       return bytes;
     }},
};

TEST(StoreCorrupt, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
  for (const BrokenFile& broken : kBrokenFiles) {
    SCOPED_TRACE(broken.name);
    TempDir dir;
    const fs::path path = dir / "progress.db";
    // The scratch store shares the directory, but its name has no ".corrupt-" in it, so
    // filesAside() does not count it.
    const std::string bytes = broken.make(dir / "scratch.db");
    writeFile(path, bytes);

    ::testing::internal::CaptureStderr();
    Store s = Store::open(path);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(s.persistent());
    // The stores built by realStoreBytes() hold this key, so its absence shows that a fresh store
    // was started.
    EXPECT_FALSE(s.hasKey("key_number_1"));
    const auto aside = filesAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == bytes) << "the broken file must be kept byte for byte";
    // The message must name the new path, so that the player can find the old file.
    EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    s.setInt("money", 9);
    s.flush();
    // A second Store reads the file while s is still open, so the 9 has to come from disk and not
    // from the memory of s.
    EXPECT_EQ(Store::open(path).getInt("money"), 9);
  }
}

TEST(StoreCorrupt, CompanionFilesMoveWithTheDatabase) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  // Noise in the main file forces the move; the short marker texts in the companions show whether
  // they went along.
  writeFile(path, randomBytes(4096, 3));
  writeFile(dir / "progress.db-wal", "wal bytes");
  writeFile(dir / "progress.db-shm", "shm bytes");
  ::testing::internal::CaptureStderr();
  Store s = Store::open(path);
  ::testing::internal::GetCapturedStderr();

  const auto aside = filesAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  // SQLite finds a WAL by the database name plus "-wal". The companion must take the same new
  // name, or the pair could not be opened together again.
  EXPECT_EQ(readFile(aside[0].string() + "-wal"), "wal bytes");
  EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));  // an index SQLite rebuilds; its bytes may change
}

// SQLite would delete the WAL of an empty main file; it must be kept.
TEST(StoreCorrupt, EmptyFileBesideItsWalIsMovedAsideWithIt) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  // To SQLite an empty file is a valid new database, so no error would reveal the loss. The WAL
  // beside it is the only sign that there was data.
  writeFile(path, "");
  writeFile(dir / "progress.db-wal", randomBytes(5000, 5));
  ::testing::internal::CaptureStderr();
  Store s = Store::open(path);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.persistent());
  const auto aside = filesAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  // The same length and seed give the bytes written above.
  EXPECT_TRUE(readFile(aside[0].string() + "-wal") == randomBytes(5000, 5));
}

TEST(StoreCorrupt, AnotherGamesDatabaseIsMovedAside) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A sound SQLite file whose table has the expected name but other columns. A check for damage
  // alone would accept it.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  ::testing::internal::CaptureStderr();
  Store s = Store::open(path);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(filesAside(dir.path()).size(), 1u);
  s.setInt("level", 2);
  s.flush();
  EXPECT_EQ(Store::open(path).getInt("level"), 2);
}

// Our columns under other rules: every save would fail, or land on the wrong row.
// The file is moved aside and its rows go on in a fresh one.
TEST(StoreCorrupt, APrefsTableUnderOtherRulesIsReplacedKeepingItsRows) {
  // The first CHECK allows 'flo' but not 'float', so float saves would fail. The second schema
  // aborts updates. The third lets them through but sets money to 0 after an update: saving level
  // = 4 would lose the 166.
  const char* const cases[] = {
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','flo')), value NUMERIC)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), value NUMERIC);"
      "CREATE TRIGGER no_writes BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), value NUMERIC);"
      "CREATE TRIGGER elsewhere AFTER UPDATE ON prefs BEGIN UPDATE prefs SET value = 0 WHERE key = 'money'; END",
  };
  for (const char* schema : cases) {
    SCOPED_TRACE(schema);
    TempDir dir;
    const fs::path path = dir / "progress.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    // The type 'int' passes all three CHECKs and the triggers react to updates only, so the rows
    // go in under each schema.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('money', 'int', 166), ('level', 'int', 3)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    {
      Store s = Store::open(path);
      EXPECT_EQ(s.getInt("money"), 166);
      s.setInt("level", 4);
      s.flush();
      // Nothing left pending means that the fresh file took the write which the old rules could
      // have refused.
      EXPECT_EQ(s.pendingWrites(), 0u);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not this game's"), std::string::npos) << err;
    EXPECT_EQ(filesAside(dir.path()).size(), 1u);
    // Reopening shows that the rows are on disk: level has the new 4, not the copied 3, and money
    // came over unchanged.
    Store again = Store::open(path);
    EXPECT_EQ(again.getInt("level"), 4);
    EXPECT_EQ(again.getInt("money"), 166);
  }
}

// A file another process holds locked is sound: it must not be moved aside.
TEST(StoreCorrupt, LockedFileIsLeftAloneAndTheRunUsesMemory) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  {
    Store s = Store::open(path);
    s.setInt("money", 77);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // Leaving WAL mode matters here. With a WAL, readers get past an exclusive transaction; with a
  // rollback journal the lock keeps them out too, so the store cannot even read the file.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  ::testing::internal::CaptureStderr();
  Store s = Store::open(path);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(filesAside(dir.path()).empty());

  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // With the lock gone the same file opens again and still holds the 77.
  EXPECT_EQ(Store::open(path).getInt("money"), 77);
}

// A commit that cannot take the write lock keeps its writes for a later commit.
TEST(StoreCorrupt, FailedCommitLosesNothingAndIsRetried) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  // Opened before the lock is taken, so the store is on disk and only its commit meets the lock.
  Store s = Store::open(path);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  s.setInt("money", 500);
  ::testing::internal::CaptureStderr();
  // The first call tries, fails and reports; the second must stay silent, which gives the single
  // line counted below.
  s.endFrame();
  s.endFrame();  // backing off: not tried again this soon
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(s.commitCount(), 0u);
  EXPECT_EQ(s.pendingWrites(), 1u);
  EXPECT_EQ(s.getInt("money"), 500) << "reads still see the write";

  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ::testing::internal::CaptureStderr();
  s.flush();  // a flush does not wait for the back-off
  ::testing::internal::GetCapturedStderr();
  // The failed try was not counted, so the flush is commit number 1, and it carries the write kept
  // since before the failure.
  EXPECT_EQ(s.commitCount(), 1u);
  EXPECT_EQ(Store::open(path).getInt("money"), 500);
}

}  // namespace
}  // namespace cf::store
