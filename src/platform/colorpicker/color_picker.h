// A colour picker built from canvas widgets: a saturation-value area and a
// hue bar (with a knob each), an alpha slider, a hexadecimal field (RRGGBBAA),
// a preview of the pick, a compare swatch and a "Current" swatch, and confirm
// and revert buttons.
//
// setColor() starts an edit: the pick, the compare swatch and the "Current"
// swatch (what revert goes back to) take the colour. The user's presses, drags and typing change
// only the pick. Confirm and revert run onConfirm and onRevert; what they do
// with the colours is the caller's (the compare swatch shows what it is told).
#pragma once

#include "platform/colorpicker/color_area.h"
#include "platform/colorpicker/hsv.h"
#include "platform/core/behaviour.h"
#include "platform/ui/binding.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace cf::colorpicker {

class ColorPicker : public BehaviourOf<ColorPicker> {
 public:
  static const MethodTable<ColorPicker>& methods();

  // The parts, laid in by the scene; any may be missing.
  Ref<ColorArea> area;
  Ref<ui::RectTransform> areaKnob;  // placed at (saturation, value) of the area
  Ref<HueBar> hueBar;
  Ref<ui::RectTransform> hueKnob;  // placed at the hue along the bar
  Ref<ui::Slider> alphaSlider;     // 0 to 1
  Ref<ui::InputField> hexField;
  Ref<ui::Image> preview;
  Ref<ui::Image> compare;  // the first compare swatch
  Ref<ui::Image> current;  // "Current"
  ui::UiEvent<> onConfirm;
  ui::UiEvent<> onRevert;

  // The picked colour, 0 to 1 per channel.
  Color color() const { return color_; }
  // Starts editing `c`: the pick and both swatches take it, and the area,
  // hue, slider, text and preview are redrawn from it.
  void setColor(const Color& c);
  void setCompare(const Color& c);
  Color currentColor() const;

  // Hooks the slider and the field up (once) and redraws every part from the
  // pick; both swatches show the pick.
  void setup();

  // The user's edits of the pick.
  void pickSaturationValue(float saturation, float value);
  void pickHue(float hue);
  void pickAlpha(float alpha);
  // False (and nothing changes) unless the text is a colour in hexadecimal.
  bool pickHex(std::string_view text);

  void Confirm() { onConfirm.invoke(); }
  void Revert() { onRevert.invoke(); }

  void awake() override { setup(); }
  void fields(FieldVisitor& visitor) override;

 private:
  void pick(const Color& c);
  // The pick from the hue, saturation and value after an edit of one of them.
  void pickFromHsv();
  // Redraws every part from the pick.
  void refresh();

  // The pick as given (exact, for colours set or typed) and as the area sees it.
  Color color_ = Color::white();
  Hsv hsv_{0, 0, 1};
  bool hooked_ = false;
};

}  // namespace cf::colorpicker
