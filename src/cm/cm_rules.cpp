/*
 * Holds the panel's rules apart from its widgets: colours move between the store and their slots,
 * typed text becomes a colour, world or level, and each interface switch maps to the objects it
 * changes. The text readers return nullopt for input they refuse, which lets the caller leave the
 * stored value alone. Nothing here touches the scene.
 */
#include "cm/cm_rules.h"

#include <algorithm>
#include <cctype>

#include "kit/progress_keys.h"
#include "platform/core/format.h"

namespace cf::game::cm {

// The slot must be 1 to 5: it is used as an index, less one, without a check. The same holds for
// the two functions below.
Color readColor(const store::Store& s, int slot) {
  const auto& k = key::colour[slot - 1];
  return {k[0].read(s), k[1].read(s), k[2].read(s), k[3].read(s)};
}

Color readColor(const store::Store& s, int slot, const Color& d) {
  const auto& k = key::colour[slot - 1];
  return {k[0].read(s, d.r), k[1].read(s, d.g), k[2].read(s, d.b), k[3].read(s, d.a)};
}

void writeColor(store::Store& s, int slot, const Color& c) {
  const auto& k = key::colour[slot - 1];
  k[0].write(s, c.r);
  k[1].write(s, c.g);
  k[2].write(s, c.b);
  k[3].write(s, c.a);
}

std::optional<Color> fieldColor(std::string_view text) {
  // The unsigned char parameter matters, since isxdigit is undefined for negative values, which a
  // plain char can hold. Empty text passes this test but is refused by the length checks.
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
  if (text.size() == 6 || text.size() == 8) return colorFromHex(text);
  if (text.size() != 3 && text.size() != 4) return std::nullopt;
  // The short forms: each digit stands for itself twice.
  std::string wide;
  // "f80" becomes "ff8800", and a fourth digit doubles into the alpha.
  for (char c : text) wide += {c, c};
  return colorFromHex(wide);
}

int switchValue(float position) { return roundToEvenInt(position); }

std::optional<int> worldFromText(std::string_view text) {
  const std::optional<int> n = parseInt(text);
  if (!n) return std::nullopt;
  // Out-of-range worlds are moved to the nearest end: 0 gives 1 and 12 gives 9.
  return std::clamp(*n, 1, 9);
}

std::optional<int> levelFromText(std::string_view text) {
  const std::optional<int> n = parseInt(text);
  // There is a lower limit only; a large level is passed on as it is.
  if (!n || *n < 1) return std::nullopt;
  return n;
}

const std::vector<ShowTarget>& showTargets(int k) {
  // The row index is the switch number, so an empty row has to stay in place or the later switches
  // would shift onto the wrong targets.
  static const std::array<std::vector<ShowTarget>, kHideSwitches> table = {{
      {},
      {{"Settings", -1, Show::ScaleIfHalf}},
      {},
      {{"TotalMoney"}},
      {{"best", -1, Show::Scale, 0.5f}},
      {{"LevelText", -1, Show::Scale, 0.5f}},
      {{"BarsGreen", -1, Show::Scale, 1.2f}},
      {{"distpanel/dist", -1, Show::TextOn}},
      {},
      {},
      {{"distpanel2", 0},
       {"distpanel2", 1},
       {"distpanel2", 2},
       {"distpanel2", 3},
       {"distpanel2/Button", -1, Show::Scale, 1.875f},
       {"distpanel/highscore"},
       {"distpanel2/landingplus", -1, Show::TextOn},
       {"distpanel2/landingplus", 0, Show::ImageOn},
       {"distpanel2", -1, Show::ImageOn}},
      {},
      {{"StorePanel", -1, Show::Scale, 0.75f, true}, {"StorePanel2", -1, Show::Scale, 1, true}},
  }};
  static const std::vector<ShowTarget> none;
  // A number outside 0 to 12 gets the empty list, so a caller's loop simply does nothing. Both
  // lists are static, which keeps the returned reference valid.
  return k >= 0 && k < kHideSwitches ? table[k] : none;
}

}  // namespace cf::game::cm
