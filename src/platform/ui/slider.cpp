/*
 * Keeps a number within limits and maps it both ways between a pointer position and the anchors of
 * a fill and a handle. Pointer events become a fraction along the slide area, then a value through
 * setNormalizedValue, and set is where it is constrained, stored, shown and announced. barAxis
 * gives drawing and pointer input the same axis and sense, so the handle follows the pointer in
 * all four directions.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/enum_fields.h"

namespace cf::ui {

namespace {
// In the order of SliderDirection, the only link between a name and its value; keep the two in
// step.
constexpr std::array<std::string_view, 4> kDirectionNames = {"leftToRight", "rightToLeft", "bottomToTop",
                                                             "topToBottom"};
}

// Because y grows upward, TopToBottom is the reversed vertical direction and BottomToTop the plain
// one.
BarAxis barAxis(SliderDirection d) {
  return {d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom ? 1 : 0,
          d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom};
}

// On an area from 100 to 300, a local position of 150 gives 0.25, or 0.75 when reversed. On
// failure fraction is left untouched. The negated test also refuses a NaN length.
bool pointerFraction(const RectTransform& area, Vec2 screen, BarAxis axis, float& fraction) {
  Vec2 local;
  if (!area.screenToLocal(screen, local)) return false;
  const Rect r = area.rect();
  const float length = r.size()[axis.axis];
  if (!(length > 0)) return false;
  fraction = (local[axis.axis] - r.min[axis.axis]) / length;
  if (axis.reversed) fraction = 1 - fraction;
  return true;
}

float Slider::constrain(float v) const {
  if (!std::isfinite(v)) v = min_;
  // The limits may be given in either order; std::clamp is undefined when its lower bound exceeds
  // the upper, hence the sorting.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::set(float v, bool notify) {
  const float next = constrain(v);
  // An unchanged value ends here with no event, so a listener that sets the same value again does
  // not loop.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
  // Needed even when the value stays: with a value of 5, raising the maximum from 10 to 20 moves
  // the handle from 0.5 to 0.25, yet set returns early.
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
}

float Slider::normalizedValue() const {
  if (std::abs(max_ - min_) < 1e-6f) return 0;
  return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::updateVisuals() {
  const BarAxis a = barAxis(direction);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 min = fill->anchorMin(), max = fill->anchorMax();
    min[a.axis] = a.reversed ? 1 - t : 0;
    max[a.axis] = a.reversed ? 1 : t;
    // This runs on every layout, so anchors are written only when they differ.
    if (min != fill->anchorMin() || max != fill->anchorMax()) fill->setAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 min = handle->anchorMin(), max = handle->anchorMax();
    min[a.axis] = max[a.axis] = a.reversed ? 1 - t : t;
    if (min != handle->anchorMin() || max != handle->anchorMax()) handle->setAnchors(min, max);
  }
}

void Slider::setFromPointer(Vec2 screen) {
  // The handle's parent (the slide area) maps the pointer; else the fill's
  // parent; else the slider itself.
  const RectTransform* area = nullptr;
  for (RectTransform* r : {handleRect.get(), fillRect.get()})
    if (r && r->transform().parent())
      if ((area = r->transform().parent()->gameObject().getComponent<RectTransform>())) break;
  if (!area) area = gameObject().getComponent<RectTransform>();
  float t = 0;
  if (area && pointerFraction(*area, screen, barAxis(direction), t)) setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEventData& e) {
  if (interactable_) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
  if (interactable_) setFromPointer(e.position);
}

void Slider::fields(FieldVisitor& visitor) {
  float min = min_, max = max_, value = value_;
  bool whole = wholeNumbers_;
  visitor.visit("minValue", min);
  visitor.visit("maxValue", max);
  visitor.visit("wholeNumbers", whole);
  visitor.visit("value", value);
  visitor.visit("interactable", interactable_);
  visitEnum(visitor, "direction", direction, kDirectionNames);
  visitor.visit("fillRect", fillRect);
  visitor.visit("handleRect", handleRect);
  onValueChanged.fields(visitor, "onValueChanged");
  // Written fields go through the setters so the value stays within limits.
  if (min != min_ || max != max_ || whole != wholeNumbers_) {
    // All limits are stored before the value is applied. Loading a maximum of 100 and a value of
    // 50 into a default 0 to 1 slider therefore gives 50, not 1.
    min_ = min;
    max_ = max;
    wholeNumbers_ = whole;
    setValueWithoutNotify(value_);
  }
  if (value != value_) setValue(value);
}

}  // namespace cf::ui
