// Every key of the progress store in one table: its name, its type, the default
// a read gets when the key is absent, and the range the game can use.
//
// The store file can be edited by hand or damaged, so no stored number is
// trusted: every read and write goes through these keys. A read clamps the
// stored value into [min, max]; an absent key, a key of the other type or a
// float that is not a number reads as the default. Writes are clamped too, and
// add() saturates, so arithmetic on stored values cannot overflow.
//
// Flags ("sfx", "didtut", the CM switches) keep a wide range on purpose: the
// game gives meaning to any value there ("sfx" is on only at 1 and toggles to
// 1 - value), so only the extremes that would overflow are cut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/store/store.h"

namespace cf::game {

struct IntKey {
  std::string_view name;
  std::int32_t def = 0;  // read when absent
  std::int32_t min = 0, max = 0;

  std::int32_t read(const store::Store& s) const { return read(s, def); }
  // A read site with a default of its own (the cohort's, the panel's).
  std::int32_t read(const store::Store& s, std::int32_t siteDefault) const;
  void write(store::Store& s, std::int64_t value) const;  // clamped into range
  void add(store::Store& s, std::int64_t delta) const;     // read + delta, clamped
  bool present(const store::Store& s) const { return s.hasKey(name); }
  std::int32_t clamp(std::int64_t value) const;
};

struct FloatKey {
  std::string_view name;
  float def = 0;
  float min = 0, max = 0;

  float read(const store::Store& s) const { return read(s, def); }
  float read(const store::Store& s, float siteDefault) const;
  void write(store::Store& s, float value) const;  // clamped; NaN writes the default
  float clamp(float value) const;
};

namespace limits {
inline constexpr std::int32_t kCoins = 999'999'999;     // wallet ceiling
inline constexpr std::int32_t kCount = 1'000'000'000;   // launches, landings
inline constexpr std::int32_t kLevel = 1'000'000;
inline constexpr std::int32_t kFlag = 1'000'000'000;    // flags: either sign, no overflow on 1 - v
inline constexpr std::int32_t kCastleSteps = 1000;      // 75 ft each beyond 125 ft
inline constexpr std::int32_t kUpgradeLevel = 18;       // highest store level
inline constexpr std::int32_t kHangingLevel = 5;        // highest "connectedmax"
inline constexpr float kFeet = 1.0e6f;                  // farther than any flight
inline constexpr float kOffset = 1000.0f;               // camera offsets, world units
inline constexpr float kAngle = 10000.0f;               // Euler degrees
}  // namespace limits

namespace key {

using namespace limits;

// Game progress.
inline constexpr IntKey money{"money", 0, 0, kCoins};
inline constexpr IntKey level{"level", 1, 1, kLevel};
inline constexpr IntKey nextterr{"nextterr", 1, 1, 9};
inline constexpr FloatKey highscore{"highscore", 0, 0, kFeet};
inline constexpr FloatKey levelHighscore{"level_highscore", 0, 0, kFeet};
inline constexpr IntKey attempts{"attempts", 0, 0, kCount};
inline constexpr IntKey rounds{"rounds", 0, 0, kCount};
inline constexpr IntKey castles{"castles", 0, 0, kCount};
inline constexpr IntKey castleposz{"castleposz", 0, 0, kCastleSteps};
inline constexpr IntKey first{"first", 0, -kFlag, kFlag};
inline constexpr IntKey didtut{"didtut", 0, -kFlag, kFlag};
inline constexpr IntKey firstSwipe{"first_swipe", 0, -kFlag, kFlag};
inline constexpr IntKey shouldHideUI{"shouldHideUI", 0, -kFlag, kFlag};

// Upgrade levels, in store order.
inline constexpr IntKey height{"height", 1, 1, kUpgradeLevel};
inline constexpr IntKey launchfactor{"launchfactor", 1, 1, kUpgradeLevel};
inline constexpr IntKey flipfactor{"flipfactor", 1, 1, kUpgradeLevel};
inline constexpr IntKey boostfactor{"boostfactor", 1, 1, kUpgradeLevel};
inline constexpr IntKey connectedmax{"connectedmax", 1, 1, kHangingLevel};
inline constexpr IntKey bonuscoins{"bonuscoins", 1, 1, kUpgradeLevel};
// The upgrade key of a store item named in the scene data; a name not listed
// above gets the range of an upgrade level.
IntKey upgrade(std::string_view name);

// Settings.
inline constexpr IntKey sfx{"sfx", 1, -kFlag, kFlag};
inline constexpr IntKey haptic{"haptic", 1, -kFlag, kFlag};

// CM panel values.
inline constexpr FloatKey cmFov{"CM_FOV", 1, 0.1f, 2.3f};  // x 75 stays below 180 degrees
inline constexpr IntKey cmShow1{"CM_Show_1", 1, -kFlag, kFlag};
inline constexpr IntKey cmShow2{"CM_Show_2", 1, -kFlag, kFlag};
inline constexpr std::array<IntKey, 13> cmHide{{
    {"CM_Hide_0", 1, -kFlag, kFlag}, {"CM_Hide_1", 1, -kFlag, kFlag},  {"CM_Hide_2", 1, -kFlag, kFlag},
    {"CM_Hide_3", 1, -kFlag, kFlag}, {"CM_Hide_4", 1, -kFlag, kFlag},  {"CM_Hide_5", 1, -kFlag, kFlag},
    {"CM_Hide_6", 1, -kFlag, kFlag}, {"CM_Hide_7", 1, -kFlag, kFlag},  {"CM_Hide_8", 1, -kFlag, kFlag},
    {"CM_Hide_9", 1, -kFlag, kFlag}, {"CM_Hide_10", 1, -kFlag, kFlag}, {"CM_Hide_11", 1, -kFlag, kFlag},
    {"CM_Hide_12", 1, -kFlag, kFlag},
}};
inline constexpr IntKey cmSide{"CM_side", 0, -kFlag, kFlag};
inline constexpr IntKey cmTrack{"CM_track", 0, -kFlag, kFlag};
inline constexpr IntKey cmArm{"CM_arm", 0, -kFlag, kFlag};
inline constexpr IntKey cmTrail{"CM_trail", 1, -kFlag, kFlag};
inline constexpr FloatKey cmCamdistance{"CM_camdistance", 1, 0, kOffset};
inline constexpr FloatKey cmCamdistance2{"CM_camdistance2", 15, -kOffset, kOffset};

// Colours: colour[slot - 1][channel], slot 1 to 5, channel r, g, b, a; the
// defaults are the panel's (the game's own read sites name theirs).
constexpr FloatKey channel(std::string_view name, float def) { return {name, def, 0, 1}; }
inline constexpr float k200 = 200.0f / 255.0f, k123 = 123.0f / 255.0f;
inline constexpr std::array<std::array<FloatKey, 4>, 5> colour{{
    {{channel("col_1_r", 0), channel("col_1_g", k200), channel("col_1_b", 0), channel("col_1_a", 1)}},
    {{channel("col_2_r", 1), channel("col_2_g", k123), channel("col_2_b", 0), channel("col_2_a", k123)}},
    {{channel("col_3_r", 1), channel("col_3_g", 1), channel("col_3_b", 1), channel("col_3_a", 1)}},
    {{channel("col_4_r", 0), channel("col_4_g", k123), channel("col_4_b", k123), channel("col_4_a", 1)}},
    {{channel("col_5_r", k123), channel("col_5_g", k123), channel("col_5_b", k123), channel("col_5_a", 1)}},
}};

// Camera placements: camera[placement - 1][i], i = x, y, z (offset), a, b, g
// (Euler degrees). Placement 3 reads placement 2's stored value where absent.
constexpr FloatKey offset(std::string_view name, float def) { return {name, def, -kOffset, kOffset}; }
constexpr FloatKey angle(std::string_view name, float def) { return {name, def, -kAngle, kAngle}; }
inline constexpr std::array<std::array<FloatKey, 6>, 3> camera{{
    {{offset("cam1x", 0), offset("cam1y", 5.786f), offset("cam1z", 2.5167f), angle("cam1a", 75), angle("cam1b", 180),
      angle("cam1g", 0)}},
    {{offset("cam2x", 0), offset("cam2y", 5), offset("cam2z", -5), angle("cam2a", 45), angle("cam2b", 0),
      angle("cam2g", 0)}},
    {{offset("cam3x", 0), offset("cam3y", 5), offset("cam3z", -5), angle("cam3a", 45), angle("cam3b", 0),
      angle("cam3g", 0)}},
}};

// An int key named in the scene data (a store item, a settings switch); nothing
// when the table does not list it.
std::optional<IntKey> findInt(std::string_view name);

}  // namespace key

}  // namespace cf::game
