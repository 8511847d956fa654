/*
 * Paints grids of colour cells and turns pointer positions into picks, both in fractions of the
 * graphic's rectangle. A pick goes to the ColorPicker found through the parents, which stores it
 * and writes the hue back to the square for the next paint. The graphics keep no record of the
 * picked point, and without a rectangle or a picker a press does nothing.
 */
#include "platform/colorpicker/color_area.h"

#include <algorithm>

#include "platform/colorpicker/color_picker.h"
#include "platform/colorpicker/hsv.h"
#include "platform/core/game_object.h"
#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace cf::colorpicker {

namespace {

// Where a screen point falls in `rect`'s rectangle, each axis clamped to [0, 1].
bool fractionAt(const ui::RectTransform& rect, Vec2 screen, Vec2& out) {
  float x, y;
  // If either axis fails, `out` is left unwritten and the caller drops the pick.
  if (!ui::pointerFraction(rect, screen, {0, false}, x) || !ui::pointerFraction(rect, screen, {1, false}, y))
    return false;
  // Clamping lets a drag beyond the rectangle go on picking along its edge: 1.3 becomes 1.
  out = {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
  return true;
}

// Cell (i, j) of an n x m grid over `r`.
ui::Rect cell(const ui::Rect& r, int i, int j, int n, int m) {
  // In a rectangle 160 wide with 16 columns, column 3 runs from 30 to 40. Row 0 starts at r.min,
  // the same end that a pick reads as 0.
  const Vec2 size(r.width() / n, r.height() / m);
  const Vec2 min = r.min + Vec2(i * size.x, j * size.y);
  return {min, min + size};
}

Color tinted(const Color& c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace

void ColorArea::paint(ui::Painter& painter) const {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  // A count of zero or less would divide by zero in cell(), so at least one cell is drawn.
  const int n = std::max(1, cells);
  const ui::Rect r = rt->rect();
  const Mat4& toScreen = transform().localToWorld();
  // Each cell shows the colour at its centre.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // With 16 cells the saturation runs from 0.031 to 0.969, so the extremes are not painted,
      // though pick() can reach them.
      const Color c = fromHsv({hue, (i + 0.5f) / n, (j + 0.5f) / n});
      painter.shape(toScreen, cell(r, i, j, n, n), tinted(c, drawnColor()));
    }
}

void ColorArea::pick(Vec2 screen) {
  const ui::RectTransform* rt = rectTransform();
  auto* picker = gameObject().getComponentInParent<ColorPicker>();
  Vec2 f;
  if (rt && picker && fractionAt(*rt, screen, f)) picker->pickSaturationValue(f.x, f.y);
}

void ColorArea::fields(FieldVisitor& visitor) {
  Graphic::fields(visitor);
  // ColorPicker::refresh() overwrites this with its own hue when the area is linked to it.
  visitor.visit("hue", hue);
  visitor.visit("cells", cells);
}

void HueBar::paint(ui::Painter& painter) const {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  const int n = std::max(1, cells);
  const ui::Rect r = rt->rect();
  const Mat4& toScreen = transform().localToWorld();
  // With 36 bands each covers 10 degrees of hue, and the end bands, at 5 and 355 degrees, both lie
  // close to red.
  for (int j = 0; j < n; ++j)
    painter.shape(toScreen, cell(r, 0, j, 1, n), tinted(fromHsv({(j + 0.5f) / n, 1, 1}), drawnColor()));
}

void HueBar::pick(Vec2 screen) {
  const ui::RectTransform* rt = rectTransform();
  auto* picker = gameObject().getComponentInParent<ColorPicker>();
  Vec2 f;
  // Only the height counts, so sideways movement during a drag does not change the hue.
  if (rt && picker && fractionAt(*rt, screen, f)) picker->pickHue(f.y);
}

void HueBar::fields(FieldVisitor& visitor) {
  Graphic::fields(visitor);
  visitor.visit("cells", cells);
}

}  // namespace cf::colorpicker
