// Stored numbers are read through the key table: clamped into the range the
// game can use, the default where a key is absent or unreadable.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "kit/progress_keys.h"

namespace cf::game {
namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

TEST(ProgressKeys, IntReadsAreClampedIntoTheUsableRange) {
  struct Case {
    // A reference to the table's own entry, so each row tests the range the game really uses.
    const IntKey& key;
    std::int32_t stored;
    std::int32_t read;
  };
  // Rows go past either end of a range or stay inside it: for nextterr 12 reads as 9 and -3 as 1,
  // while level 7 comes back unchanged.
  const Case cases[] = {
      {key::level, 0, 1},
      {key::level, kMinInt, 1},
      {key::level, kMaxInt, limits::kLevel},
      {key::level, 7, 7},
      {key::nextterr, 12, 9},
      {key::nextterr, -3, 1},
      {key::money, -11, 0},
      {key::money, kMaxInt, limits::kCoins},
      {key::bonuscoins, -1, 1},
      {key::launchfactor, kMinInt, 1},
      {key::boostfactor, kMinInt, 1},
      {key::flipfactor, 40, 18},
      {key::height, 40, 18},
      {key::connectedmax, 9, 5},
      {key::castleposz, kMaxInt, limits::kCastleSteps},
      {key::attempts, -5, 0},
      {key::rounds, kMaxInt, limits::kCount},
      // A flag keeps its meaning for any value but the extremes ("sfx" 5 is off).
      {key::sfx, 5, 5},
      {key::sfx, kMinInt, -limits::kFlag},
  };
  for (const Case& c : cases) {
    store::Store s = store::Store::inMemory();
    // Writing by name goes around the key's own clamping, so the bad number really is stored and
    // the read has to deal with it.
    s.setInt(c.key.name, c.stored);
    EXPECT_EQ(c.key.read(s), c.read) << c.key.name << " stored as " << c.stored;
  }
}

TEST(ProgressKeys, AbsentOrOtherTypedKeysReadAsTheDefault) {
  store::Store s = store::Store::inMemory();
  EXPECT_EQ(key::level.read(s), 1);
  EXPECT_EQ(key::connectedmax.read(s, 2), 2) << "a read site may name its own default";
  // The second argument replaces the table's default for this one read.
  s.setFloat("level", 5.0f);
  // The stored type has to match. A float 5.0 under an int key is not converted but reads as the
  // default 1, and below an int 300 under a float key reads as 0.
  EXPECT_EQ(key::level.read(s), 1);
  s.setInt("highscore", 300);
  EXPECT_EQ(key::highscore.read(s), 0.0f);
  s.setInt("level", 5);
  EXPECT_EQ(key::level.read(s, 3), 5) << "the site default only stands in for a missing value";
}

TEST(ProgressKeys, FloatReadsRejectNaNAndClampTheRest) {
  struct Case {
    const FloatKey& key;
    float stored;
    float read;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Infinities are ordered, so they clamp to the nearest end like any large number. NaN compares
  // false with everything and cannot be clamped that way; the next test covers reading it.
  const Case cases[] = {
      {key::highscore, -20, 0},
      {key::highscore, inf, limits::kFeet},
      {key::highscore, 512.5f, 512.5f},
      {key::cmFov, 0, 0.1f},
      {key::cmFov, 1e9f, 2.3f},
      {key::colour[3][1], 200, 1},
      {key::camera[0][4], -inf, -limits::kAngle},
  };
  for (const Case& c : cases) {
    store::Store s = store::Store::inMemory();
    s.setFloat(c.key.name, c.stored);
    EXPECT_EQ(c.key.read(s), c.read) << c.key.name << " stored as " << c.stored;
  }
}

// SQLite keeps a NaN as NULL, which the store loads as NaN: it reads as the default.
TEST(ProgressKeys, AStoredNaNReadsAsTheDefault) {
  // The process id keeps test runs going on at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("cf_keys_nan_" + std::to_string(::getpid()) + ".db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Written through SQLite directly to put a NULL in the value column. The row's type is 'float',
  // so the read meets a bad value and not a key of another type.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), "
                         "value NUMERIC); INSERT INTO prefs VALUES ('CM_camdistance2', 'float', NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the store opens the same file, so the two connections never overlap.
  sqlite3_close(db);
  {
    // The inner block destroys the store before its files are deleted below.
    store::Store s = store::Store::open(path);
    EXPECT_EQ(key::cmCamdistance2.read(s), 15.0f);
  }
  // SQLite may leave -wal and -shm files beside the database. Removing one that does not exist is
  // no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST(ProgressKeys, WritesAndAdditionsStayInRange) {
  store::Store s = store::Store::inMemory();
  key::nextterr.write(s, 12);
  // Read back by name, past the key's clamping on reads, which shows that write() had already
  // limited the stored value.
  EXPECT_EQ(s.getInt("nextterr"), 9);
  key::money.write(s, limits::kCoins - 5);
  // The sum does not fit in 32 bits. Ending at the cap shows that the addition neither wraps nor
  // turns negative.
  key::money.add(s, kMaxInt);
  EXPECT_EQ(s.getInt("money"), limits::kCoins);
  key::money.add(s, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(s.getInt("money"), 0);
  // Starts from a stored value already above the cap, so add() has to bring it down even though 1
  // more would overflow an int.
  s.setInt("attempts", kMaxInt);
  key::attempts.add(s, 1);
  EXPECT_EQ(s.getInt("attempts"), limits::kCount);
  key::highscore.write(s, std::numeric_limits<float>::quiet_NaN());
  // The fallback of -1 would show if nothing had been written; 0 means the NaN was replaced by the
  // default on its way in.
  EXPECT_EQ(s.getFloat("highscore", -1), 0.0f);
}

TEST(ProgressKeys, SceneDataNamesFindTheirKeys) {
  // An assertion that stops the test, because the next line dereferences the result.
  ASSERT_TRUE(key::findInt("haptic"));
  EXPECT_EQ(key::findInt("haptic")->def, 1);
  ASSERT_TRUE(key::findInt("CM_Hide_12"));
  EXPECT_FALSE(key::findInt("no such key"));
  EXPECT_EQ(key::upgrade("bonuscoins").max, limits::kUpgradeLevel);
  EXPECT_EQ(key::upgrade("connectedmax").max, limits::kHangingLevel);
  // Unlike findInt(), which comes back empty for an unknown name, upgrade() falls back to the
  // ordinary upgrade limit.
  EXPECT_EQ(key::upgrade("an unlisted item").max, limits::kUpgradeLevel);
}

}  // namespace
}  // namespace cf::game
