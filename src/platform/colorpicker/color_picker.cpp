/*
 * Holds the pick in two forms, color_ and hsv_, and shows it on whichever widgets are present. An
 * edit changes one form, derives the other where needed and then calls refresh(). That writes to
 * the slider and the text field without notifying them, so a redraw does not return as another
 * edit. The compare and current swatches are left out of refresh(), so the user's edits do not
 * disturb them.
 */
#include "platform/colorpicker/color_picker.h"

#include <algorithm>

#include "platform/core/format.h"

namespace cf::colorpicker {

namespace {
void placeKnob(ui::RectTransform* knob, Vec2 at) {
  if (!knob) return;
  // Both anchors go to the same point, and the offset is cleared because any left over would shift
  // the knob off the pick.
  knob->setAnchors(at, at);
  knob->setAnchoredPosition(Vec2(0));
}
}  // namespace

const MethodTable<ColorPicker>& ColorPicker::methods() {
  static const MethodTable<ColorPicker> table =
      MethodTable<ColorPicker>().add("Confirm", &ColorPicker::Confirm).add("Revert", &ColorPicker::Revert);
  return table;
}

void ColorPicker::setColor(const Color& c) {
  pick(c);
  // The swatches take color() rather than `c`, so they show the clamped colour that was stored.
  setCompare(color());
  if (current) current->setColor(color());
}

void ColorPicker::setCompare(const Color& c) {
  if (compare) compare->setColor(c);
}

// The swatch itself holds the colour to go back to; without one, the present pick stands in.
Color ColorPicker::currentColor() const { return current ? current->color() : color(); }

void ColorPicker::setup() {
  // setup() is public and also runs from awake(), so without this flag a second call would add the
  // listeners twice and handle each edit twice.
  if (!hooked_) {
    hooked_ = true;
    if (alphaSlider) alphaSlider->onValueChanged.addListener([this](float a) { pickAlpha(a); });
    if (hexField) hexField->onEndEdit.addListener([this](const std::string& text) {
        if (!pickHex(text)) refresh();  // a bad text goes back to the pick's own
      });
  }
  refresh();
  setCompare(color());
  if (current) current->setColor(color());
}

void ColorPicker::pickSaturationValue(float saturation, float value) {
  hsv_.s = std::clamp(saturation, 0.0f, 1.0f);
  hsv_.v = std::clamp(value, 0.0f, 1.0f);
  pickFromHsv();
}

void ColorPicker::pickHue(float hue) {
  // Clamped, not wrapped: a hue of 1 stays 1, so the knob stays at the top of the bar instead of
  // jumping to the bottom.
  hsv_.h = std::clamp(hue, 0.0f, 1.0f);
  pickFromHsv();
}

void ColorPicker::pickAlpha(float alpha) {
  // Alpha has no part in hsv_, so there is nothing to derive.
  color_.a = std::clamp(alpha, 0.0f, 1.0f);
  refresh();
}

bool ColorPicker::pickHex(std::string_view text) {
  const std::optional<Color> c = colorFromHex(text);
  if (!c) return false;
  pick(*c);
  return true;
}

void ColorPicker::pick(const Color& c) {
  color_ = Color(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                 std::clamp(c.a, 0.0f, 1.0f));
  // The old hue is passed in so that a typed grey such as 808080FF leaves the hue knob and the
  // area's hue as they were.
  hsv_ = toHsv(color_, hsv_.h);
  refresh();
}

void ColorPicker::pickFromHsv() {
  // hsv_ is not recomputed from the result. At value 0 every hue and saturation gives black, and
  // converting that back would reset the saturation and move the knob.
  color_ = fromHsv(hsv_, color_.a);
  refresh();
}

void ColorPicker::refresh() {
  const Color c = color();
  if (area) area->hue = hsv_.h;
  placeKnob(areaKnob.get(), {hsv_.s, hsv_.v});
  placeKnob(hueKnob.get(), {0.5f, hsv_.h});
  if (alphaSlider) alphaSlider->setValueWithoutNotify(c.a);
  // A focused field is skipped, so a redraw does not replace text while it is being typed.
  if (hexField && !hexField->isFocused()) hexField->setTextWithoutNotify(colorToHex(c));
  if (preview) preview->setColor(c);
}

void ColorPicker::fields(FieldVisitor& visitor) {
  visitor.visit("area", area);
  visitor.visit("areaKnob", areaKnob);
  visitor.visit("hueBar", hueBar);
  visitor.visit("hueKnob", hueKnob);
  visitor.visit("alphaSlider", alphaSlider);
  visitor.visit("hexField", hexField);
  visitor.visit("preview", preview);
  visitor.visit("compare", compare);
  visitor.visit("current", current);
  // Both forms are visited because color_ alone cannot give back the hue of a grey or the
  // saturation of a black.
  visitor.visit("hue", hsv_.h);
  visitor.visit("saturation", hsv_.s);
  visitor.visit("value", hsv_.v);
  visitor.visit("color", color_);
  onConfirm.fields(visitor, "onConfirm");
  onRevert.fields(visitor, "onRevert");
}

}  // namespace cf::colorpicker
