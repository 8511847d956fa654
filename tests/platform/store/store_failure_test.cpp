// A sound save is never moved aside for a passing failure; a damaged one keeps
// every entry that can still be read; two games never overwrite each other.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "support/file_size_limit.h"

namespace cf::store {
namespace {

namespace fs = std::filesystem;
using cf::testing::readFile;
using cf::testing::TempDir;
using cf::testing::writeFile;

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

bool anythingAside(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

void sql(const fs::path& db, const char* statements) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(h, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(h);
}

// Another program's connection to the file, holding what `sql` takes until release().
class Holder {
 public:
  Holder(const fs::path& db, const char* sql) {
    sqlite3_open(db.c_str(), &h_);
    ok = sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Holder() { release(); }
  void release(const char* sql = "COMMIT") {
    if (!h_) return;
    sqlite3_exec(h_, sql, nullptr, nullptr, nullptr);
    sqlite3_close(h_);
    h_ = nullptr;
  }
  bool ok = false;

 private:
  sqlite3* h_ = nullptr;
};

// A store of `n` keys, checkpointed into the main file and closed.
void makeStore(const fs::path& path, int n) {
  Store s = Store::open(path);
  s.setInt("money", 166);
  for (int i = 0; i < n; ++i) s.setInt("key_" + std::to_string(i), i);
}

TEST(StoreFailure, ASecondGameOnTheSaveSaysSoPlaysFromItAndSavesNothing) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  Store first = Store::open(path);
  first.setInt("attempts", 4);
  first.flush();

  ::testing::internal::CaptureStderr();
  {
    Store second = Store::open(path);
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.getInt("attempts"), 4) << "the second game plays from the saved progress";
    second.setInt("attempts", 99);
    second.flush();
    first.setInt("attempts", 5);
    first.flush();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("another game is using it"), std::string::npos) << err;
  EXPECT_NE(err.find("not saved"), std::string::npos) << err;
  EXPECT_EQ(lines(err), 2) << err;
  first = Store::inMemory();  // closes the first game
  EXPECT_EQ(Store::open(path).getInt("attempts"), 5) << "the first game's work is whole";
  EXPECT_FALSE(anythingAside(dir.path()));
}

// Held by another program (not a game) that only reads: the run plays from the
// file's values and uses the file once it is free and still holds them.
TEST(StoreFailure, ABusyFileIsUsedOnceFreeIfUnchanged) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  makeStore(path, 3);
  Holder reader(path, "PRAGMA journal_mode=DELETE; BEGIN; SELECT count(*) FROM prefs");
  ASSERT_TRUE(reader.ok);

  ::testing::internal::CaptureStderr();
  Store s = Store::open(path);
  EXPECT_FALSE(s.persistent());
  EXPECT_EQ(s.getInt("money"), 166);
  s.setInt("money", 200);
  s.flush();  // still locked
  EXPECT_FALSE(s.persistent());
  reader.release();
  s.flush();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.persistent()) << err;
  EXPECT_EQ(s.pendingWrites(), 0u);
  EXPECT_NE(err.find("can be used again"), std::string::npos) << err;
  s = Store::inMemory();
  EXPECT_EQ(Store::open(path).getInt("money"), 200);
  EXPECT_FALSE(anythingAside(dir.path()));
}

TEST(StoreFailure, AFileChangedMeanwhileIsNotOverwritten) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  makeStore(path, 0);
  Holder writer(path, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE");
  ASSERT_TRUE(writer.ok);
  ::testing::internal::CaptureStderr();
  {
    Store s = Store::open(path);
    s.setInt("money", 1);
    writer.release("UPDATE prefs SET value = 500 WHERE key = 'money'; COMMIT");
    s.flush();
    EXPECT_FALSE(s.persistent());
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("changed while this run could not use it"), std::string::npos) << err;
  EXPECT_NE(err.find("not saved"), std::string::npos) << err;
  EXPECT_EQ(Store::open(path).getInt("money"), 500);
}

// A commit that keeps failing (here: another program holds the write lock)
// keeps its writes, is retried, and at close says what was lost.
TEST(StoreFailure, WritesThatNeverReachTheFileAreNamedAtClose) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  std::optional<Holder> writer;  // outlives the store, so even its close cannot commit
  ::testing::internal::CaptureStderr();
  {
    Store s = Store::open(path);
    writer.emplace(path, "BEGIN EXCLUSIVE");
    EXPECT_TRUE(writer->ok);
    s.setInt("money", 42);
    s.setInt("level", 3);
    for (int i = 0; i < 5; ++i) s.endFrame();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(err), 2) << "one 'will retry' line, one at close: " << err;
  EXPECT_NE(err.find("will retry"), std::string::npos) << err;
  EXPECT_NE(err.find("2 changed entries lost (level, money)"), std::string::npos) << err;
}

// A full disk during play: the writes wait and are retried; nothing is lost once
// there is room. (stderr is not captured here: a captured stderr is a file too.)
TEST(StoreFailure, AFullDiskDuringPlayIsRetriedUntilThereIsRoom) {
  TempDir dir;
  const fs::path path = dir / "progress.db";
  Store s = Store::open(path);
  s.setInt("money", 1);
  s.flush();
  {
    cf::testing::FileSizeLimit full(0);  // no file may grow
    for (int i = 0; i < 200; ++i) s.setInt("key_" + std::to_string(i), i);
    s.endFrame();
    EXPECT_EQ(s.pendingWrites(), 200u);
    EXPECT_FALSE(s.unsavedReason().empty());
    s.flush();
    EXPECT_EQ(s.pendingWrites(), 200u) << "still no room";
  }
  s.flush();
  EXPECT_EQ(s.pendingWrites(), 0u);
  EXPECT_TRUE(s.unsavedReason().empty());
  s = Store::inMemory();
  EXPECT_EQ(Store::open(path).getInt("key_199"), 199);
}

TEST(StoreFailure, AReadOnlyFileIsPlayedFromAndLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TempDir dir;
  const fs::path path = dir / "progress.db";
  makeStore(path, 2);
  const std::string bytes = readFile(path);
  chmod(path.c_str(), 0444);
  chmod(dir.path().c_str(), 0555);
  ::testing::internal::CaptureStderr();
  {
    Store s = Store::open(path);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(s.getInt("money"), 166);
    s.setInt("money", 1);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  chmod(dir.path().c_str(), 0755);
  EXPECT_NE(err.find("not saved"), std::string::npos) << err;
  EXPECT_TRUE(readFile(path) == bytes);
  EXPECT_FALSE(anythingAside(dir.path()));
}

// Rows of no known type are dropped and named; every other entry stays. One
// that breaks the table's check is deleted; one the check lets by is skipped.
TEST(StoreFailure, RowsOfNoKnownTypeAreDroppedTheRestKept) {
  const std::pair<const char*, const char*> rows[] = {
      {"INSERT INTO prefs VALUES ('speed', 'double', 1.5)", "dropped 1 entries of no known type (speed)"},
      {"INSERT INTO prefs VALUES ('speed', NULL, 2)", "ignored 1 unreadable entries (speed)"},
      {"INSERT INTO prefs VALUES ('speed', 'int', 'fast')", "ignored 1 unreadable entries (speed)"},
      {"INSERT INTO prefs VALUES (NULL, 'int', 3)", "ignored 1 unreadable entries ((no key))"},
  };
  for (auto [row, said] : rows) {
    SCOPED_TRACE(row);
    TempDir dir;
    const fs::path path = dir / "progress.db";
    makeStore(path, 20);
    sql(path, (std::string("PRAGMA ignore_check_constraints = ON; ") + row).c_str());
    ::testing::internal::CaptureStderr();
    Store s = Store::open(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.getInt("money"), 166);
    EXPECT_EQ(s.getInt("key_19"), 19);
    EXPECT_FALSE(s.hasKey("speed"));
    EXPECT_NE(err.find(said), std::string::npos) << err;
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_FALSE(anythingAside(dir.path()));
  }
}

// Empties the key index of the table: its root page becomes a leaf with no
// cells (the pages below it, if any, are then used by nothing).
void emptyKeyIndex(const fs::path& db) {
  sqlite3* h = nullptr;
  sqlite3_open(db.c_str(), &h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &st, nullptr);
  sqlite3_step(st);
  const int page = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(h);
  std::string bytes = readFile(db);
  std::string empty(4096, '\0');
  empty[0] = 0x0a;  // index leaf
  empty[5] = 0x10;  // cell content starts at 4096
  bytes.replace(static_cast<std::size_t>(page - 1) * 4096, 4096, empty);
  writeFile(db, bytes);
}

// What the checks find in a damaged file: a lost key index, a short file. The
// entries that can be read are kept, whether the file is mended or replaced.
TEST(StoreFailure, DamagedFilesKeepEveryReadableEntry) {
  struct Case {
    const char* name;
    int keys;
    void (*damage)(const fs::path& db);
    const char* said;  // the line on stderr
    bool movedAside;
  };
  const Case cases[] = {
      {"small key index emptied", 20, emptyKeyIndex, "rebuilt its key index", false},
      {"large key index emptied", 300, emptyKeyIndex, "keeping the 301 entries it still held", true},
      {"one byte short", 300, [](const fs::path& db) {
         const std::string bytes = readFile(db);
         writeFile(db, bytes.substr(0, bytes.size() - 1));
       }, "rebuilt its key index", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "progress.db";
    makeStore(path, c.keys);
    c.damage(path);
    ::testing::internal::CaptureStderr();
    {
      Store s = Store::open(path);
      EXPECT_TRUE(s.persistent());
      EXPECT_EQ(s.getInt("money"), 166);
      for (int i : {0, c.keys / 2, c.keys - 1}) EXPECT_EQ(s.getInt("key_" + std::to_string(i)), i);
      s.setInt("key_0", 1000);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(anythingAside(dir.path()), c.movedAside);
    Store again = Store::open(path);
    EXPECT_EQ(again.getInt("key_0"), 1000) << "one row per key, the new value";
    EXPECT_EQ(again.getInt("key_" + std::to_string(c.keys - 1)), c.keys - 1);
  }
}

}  // namespace
}  // namespace cf::store
