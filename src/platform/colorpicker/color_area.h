// The colour picker's two pickable graphics. ColorArea is the square:
// saturation from left (grey) to right (full) and value from bottom (black) to
// top (bright), for the picker's present hue. HueBar is the hue strip beside
// it. Each paints itself as cells; a press or drag picks the point under the
// pointer for the ColorPicker above it in the tree.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace cf::colorpicker {

class ColorArea : public ComponentOf<ColorArea, ui::Graphic>, public ui::PointerHandler {
 public:
  float hue = 0;   // 0 to 1
  int cells = 16;  // per side [>= 1]

  void paint(ui::Painter& painter) const override;
  void onPointerDown(const ui::PointerEventData& event) override { pick(event.position); }
  void onDrag(const ui::PointerEventData& event) override { pick(event.position); }
  void fields(FieldVisitor& visitor) override;

 private:
  void pick(Vec2 screen);
};

// The hue strip beside the square, red at the bottom round to red at the top.
class HueBar : public ComponentOf<HueBar, ui::Graphic>, public ui::PointerHandler {
 public:
  int cells = 36;  // bands [>= 1]

  void paint(ui::Painter& painter) const override;
  void onPointerDown(const ui::PointerEventData& event) override { pick(event.position); }
  void onDrag(const ui::PointerEventData& event) override { pick(event.position); }
  void fields(FieldVisitor& visitor) override;

 private:
  void pick(Vec2 screen);
};

}  // namespace cf::colorpicker
