// The CM panel's small rules: its colour slots and keys, how its fields are
// read, and what each interface switch hides.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/store/store.h"

namespace cf::game::cm {

// Colour slots 1 to 5: the settings button, the store buttons, the result
// panel's button, the hero and the minions.
inline constexpr int kColorSlots = 5;
// The stored colour of a slot; absent channels read as the panel's defaults
// (the game's own reads of slots 4 and 5 have others) or as `fallback`.
Color readColor(const store::Store& store, int slot);
Color readColor(const store::Store& store, int slot, const Color& fallback);
void writeColor(store::Store& store, int slot, const Color& c);

// A colour field's text read as "#" + text, the HTML colour form: #RGB,
// #RGBA, #RRGGBB or #RRGGBBAA; nullopt for anything else.
std::optional<Color> fieldColor(std::string_view text);

// A switch's position as stored: nearest whole number, halves to even.
int switchValue(float position);

// The go action's readings: a whole number, the world clamped to 1 to 9; a
// level below 1 is refused like a text that is not a number.
std::optional<int> worldFromText(std::string_view text);
std::optional<int> levelFromText(std::string_view text);

// Interface visibility: what switch k (0 to 12) does to the interface.
enum class Show {
  Scale,        // uniform scale factor x v
  ScaleIfHalf,  // scale 1 when v >= 0.5, else 0
  TextOn,       // the text enabled when v > 0.5
  ImageOn,      // the image enabled when v > 0.5
};
struct ShowTarget {
  std::string_view path;  // under the main canvas; a bare name is looked for at any depth
  int child = -1;         // >= 0: that child of the object at `path`
  Show show = Show::Scale;
  float factor = 1;
  bool optional = false;  // the object may be absent (the store layout not in use)
};
// The targets of switch k laid out under the main canvas. Switch 2 (the
// panel's CPromo) and 11 (the panel's own opener) act on the panel's objects,
// 0 on the other switches, and 8 and 9 on nothing.
const std::vector<ShowTarget>& showTargets(int k);
inline constexpr int kHideSwitches = 13;

}  // namespace cf::game::cm
