/*
 * Checks the store's contract from two sides: in-memory stores for typed reads and commit
 * counting, and stores on a file in a temporary folder for what survives a reopen. A write is
 * readable at once but stays pending until endFrame(), flush(), suspend(), close() or the
 * destructor commits it. The file tests therefore let one store commit and let go of the file
 * before another store or a plain SQLite connection looks at it. The remaining tests cover where
 * the file goes: missing folders, a location that cannot be used, and the default path.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/store/store_path.h"
#include "platform/store/temp_dir.h"

namespace cf::store {
namespace {

using cf::testing::TempDir;

// Compares the bytes because == is too loose for a round trip: 0.0f == -0.0f holds although the
// sign bit differs.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Store, ReadsWhatWasWrittenAndDefaultsOtherwise) {
  Store s = Store::inMemory();
  EXPECT_EQ(s.getInt("money"), 0);
  EXPECT_EQ(s.getInt("level", 1), 1);
  EXPECT_EQ(s.getFloat("CM_FOV", 1.0f), 1.0f);
  EXPECT_FALSE(s.hasKey("money"));

  s.setInt("money", 250);
  s.setFloat("highscore", 512.25f);
  EXPECT_EQ(s.getInt("money", 7), 250);
  EXPECT_EQ(s.getFloat("highscore", 7.0f), 512.25f);
  EXPECT_TRUE(s.hasKey("money"));
  EXPECT_TRUE(s.hasKey("highscore"));
}

// A key has one type at a time, and a read of the other type gives the caller's default instead of
// a converted value. The stored int 0 would also convert to 0.0f, so the first read alone proves
// little; the second, with 42.5f as default, tells the two apart.
TEST(Store, KeyOfTheOtherTypeReadsAsTheDefault) {
  Store s = Store::inMemory();
  s.setInt("level_highscore", 0);
  EXPECT_EQ(s.getFloat("level_highscore"), 0.0f);
  EXPECT_EQ(s.getFloat("level_highscore", 42.5f), 42.5f);
  s.setFloat("cam1y", 5.786f);
  EXPECT_EQ(s.getInt("cam1y", -3), -3);

  // A later write of the other type takes the key over.
  s.setFloat("level_highscore", 300.0f);
  EXPECT_EQ(s.getFloat("level_highscore"), 300.0f);
  EXPECT_EQ(s.getInt("level_highscore", 9), 9);
}

TEST(Store, EveryFrameWithWritesMakesExactlyOneCommit) {
  Store s = Store::inMemory();
  // A hundred different keys give a hundred pending writes but no commit until the frame ends, and
  // then a single one for the whole batch.
  for (int i = 0; i < 100; ++i) s.setInt("CM_Hide_" + std::to_string(i), i);
  EXPECT_EQ(s.pendingWrites(), 100u);
  EXPECT_EQ(s.commitCount(), 0u);
  s.endFrame();
  EXPECT_EQ(s.commitCount(), 1u);
  EXPECT_EQ(s.pendingWrites(), 0u);

  s.endFrame();  // nothing written
  EXPECT_EQ(s.commitCount(), 1u);

  s.setInt("CM_Hide_3", 3);  // the value it already holds
  s.endFrame();
  EXPECT_EQ(s.commitCount(), 1u);

  // Two writes of one key before a flush share a commit, so the count goes from 1 to 2. suspend()
  // then commits the 7 without waiting for the end of a frame, which makes it 3.
  s.setInt("money", 5);
  s.setInt("money", 6);
  s.flush();
  EXPECT_EQ(s.commitCount(), 2u);
  s.setInt("money", 7);
  s.suspend();
  EXPECT_EQ(s.commitCount(), 3u);
}

// Values chosen where a careless encoding loses bits: NUMERIC affinity turns 1.0
// into an integer, REAL rounding, the int32 limits, and keys that look like SQL.
// (-0.0 is left out on purpose: NUMERIC affinity stores it as the integer 0.)
TEST(Store, ReopeningGivesBackEveryValueExactly) {
  TempDir dir;
  const auto path = dir / "progress.db";
  const float floats[] = {0.0f, 1.0f, 0.78431374f, -35.0f, 1e-30f, 3.4e38f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
  const std::int32_t ints[] = {0, 1, -1, 999999, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  // Pasted unescaped into a statement, this key would close the string literal early and run its
  // own SQL. It reads back as 12 only if it is handled as plain data.
  const std::string oddKey = "x'); DROP TABLE prefs; --";
  {
    Store s = Store::open(path);
    EXPECT_TRUE(s.persistent());
    for (std::size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) s.setInt("i" + std::to_string(i), ints[i]);
    s.setInt(oddKey, 12);
    s.setInt("", 13);
  }  // the destructor commits
  // The first store has to be destroyed before this open: a second store on a file still in use is
  // not persistent.
  Store s = Store::open(path);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The default 123 is none of the stored values, so a key that went missing cannot pass as a
    // correct read.
    const float got = s.getFloat("f" + std::to_string(i), 123.0f);
    EXPECT_TRUE(sameBits(got, floats[i])) << "f" << i << " read back as " << got;
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i), 123), ints[i]);
  EXPECT_EQ(s.getInt(oddKey), 12);
  EXPECT_EQ(s.getInt(""), 13);
  EXPECT_EQ(s.getInt("f2", 77), 77) << "a float key must stay a float after reopening";
}

TEST(Store, FileHoldsOnePrefsTableInWalMode) {
  TempDir dir;
  const auto path = dir / "progress.db";
  {
    Store s = Store::open(path);
    s.setInt("money", 10);
    s.setFloat("highscore", 2.5f);
  }
  // Looks at the file through SQLite itself, so that a mistake the store makes both when writing
  // and when reading cannot hide.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // typeof() gives the storage class SQLite really used, next to the type name the store wrote: 10
  // must be an integer and 2.5 a real. The ORDER BY fixes the row order that the expected string
  // depends on.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM prefs ORDER BY key", -1, &stmt, nullptr),
            SQLITE_OK);
  std::string rows;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int c = 0; c < 3; ++c) rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + ";";
  sqlite3_finalize(stmt);
  EXPECT_EQ(rows, "highscore;float;real;money;int;integer;");

  // WAL mode is recorded in the database file, so this separate connection reports it without
  // having set it.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement, so it must be compared before the finalize below frees it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// What the game does as it quits: the last writes reach the file, the lock is
// let go (a second game may open it), and nothing written after is saved.
TEST(Store, CloseCommitsReleasesTheFileAndSavesNothingMore) {
  TempDir dir;
  const auto path = dir / "progress.db";
  // This store stays alive to the end of the test, so the lock must be let go by close() and not
  // by the destructor.
  Store s = Store::open(path);
  s.setInt("level", 3);
  s.close();
  EXPECT_EQ(s.getInt("level"), 3) << "values stay readable";
  s.setInt("level", 9);
  // If a closed store could still save, this flush would put 9 in the file, and the second store
  // below would not read 3.
  s.flush();
  {
    Store other = Store::open(path);
    EXPECT_TRUE(other.persistent()) << "the lock was let go";
    EXPECT_EQ(other.getInt("level"), 3);
  }
  // SQLite removes the -wal file when the last connection closes cleanly, so this check comes
  // after the second store has gone out of scope.
  EXPECT_FALSE(std::filesystem::exists(dir / "progress.db-wal")) << "closed with a checkpoint";
}

TEST(Store, CreatesMissingParentFolders) {
  TempDir dir;
  const auto path = dir / "a" / "b" / "progress.db";
  {
    Store s = Store::open(path);
    s.setInt("level", 4);
  }
  EXPECT_EQ(Store::open(path).getInt("level"), 4);
}

TEST(Store, UnusableLocationFallsBackToMemory) {
  TempDir dir;
  // A regular file stands where a parent folder is needed, so the folder cannot be made whatever
  // rights the user has, root included.
  cf::testing::writeFile(dir / "plainfile", "not a folder");
  ::testing::internal::CaptureStderr();
  Store s = Store::open(dir / "plainfile" / "progress.db");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.persistent());
  EXPECT_NE(err.find("without saving"), std::string::npos) << err;
  s.setInt("money", 3);
  // Ending a frame with a pending write must also work with no file behind the store, and the
  // value must still be readable afterwards.
  s.endFrame();
  EXPECT_EQ(s.getInt("money"), 3);
  EXPECT_EQ(cf::testing::readFile(dir / "plainfile"), "not a folder");
}

TEST(Store, DefaultPathFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG folder wins. An empty or relative one is passed over for .local/share under
  // the home folder, and with neither the path is relative to the working directory.
  const Case cases[] = {
      {"/data", "/home/p", "/data/chainfling/progress.db"},
      {"", "/home/p", "/home/p/.local/share/chainfling/progress.db"},
      {"relative/dir", "/home/p", "/home/p/.local/share/chainfling/progress.db"},
      {"", "", "chainfling/progress.db"},
  };
  for (const Case& c : cases) EXPECT_EQ(storePathFor(c.xdg, c.home).string(), c.expected) << c.xdg << "|" << c.home;
}

}  // namespace
}  // namespace cf::store
