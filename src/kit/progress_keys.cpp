/*
 * Keeps stored numbers within each key's range on the way in and out, and finds integer keys by
 * name.
 */
#include "kit/progress_keys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cf::game {

std::int32_t IntKey::clamp(std::int64_t value) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min, max));
}

// The site default is returned as given, without clamping.
std::int32_t IntKey::read(const store::Store& s, std::int32_t siteDefault) const {
  const auto v = s.findInt(name);
  return v ? clamp(*v) : siteDefault;
}

void IntKey::write(store::Store& s, std::int64_t value) const { s.setInt(name, clamp(value)); }

// Saturates at the range's ends: money at 999,999,990 plus 50 stays at 999,999,999.
void IntKey::add(store::Store& s, std::int64_t delta) const {
  // Both terms are within 32 bits, so the 64-bit sum cannot overflow.
  write(s, static_cast<std::int64_t>(read(s)) + std::clamp<std::int64_t>(delta, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// NaN is caught first because std::clamp would let it through: its comparisons with NaN are false.
float FloatKey::clamp(float value) const { return std::isnan(value) ? def : std::clamp(value, min, max); }

float FloatKey::read(const store::Store& s, float siteDefault) const {
  const auto v = s.findFloat(name);
  return v && !std::isnan(*v) ? clamp(*v) : siteDefault;
}

void FloatKey::write(store::Store& s, float value) const { s.setFloat(name, clamp(value)); }

namespace key {

std::optional<IntKey> findInt(std::string_view name) {
  for (const IntKey* k : {&money, &level, &nextterr, &attempts, &rounds, &castles, &castleposz, &first, &didtut,
                          &firstSwipe, &shouldHideUI, &height, &launchfactor, &flipfactor, &boostfactor, &connectedmax,
                          &bonuscoins, &sfx, &haptic, &cmShow1, &cmShow2, &cmSide, &cmTrack, &cmArm, &cmTrail})
    if (k->name == name) return *k;
  for (const IntKey& k : cmHide)
    if (k.name == name) return k;
  return std::nullopt;
}

// An unlisted name gets a key from 1 to 18. The key holds only a view of the name, so the caller's
// text must outlive it.
IntKey upgrade(std::string_view name) { return findInt(name).value_or(IntKey{name, 1, 1, kUpgradeLevel}); }

}  // namespace key

}  // namespace cf::game
