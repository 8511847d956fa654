/*
 * Keeps a value, a handle length and a step count, and shows them by setting the handle's anchors
 * along one axis. Pointer input, setters and loaded fields all change the value through set(),
 * which constrains it, stores it, moves the handle and then notifies if asked. Each layout also
 * refreshes the handle, which picks up changes to the public direction and handleRect.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/enum_fields.h"

namespace cf::ui {

namespace {
constexpr std::array<std::string_view, 4> kDirectionNames = {"leftToRight", "rightToLeft", "bottomToTop",
                                                             "topToBottom"};
}

float Scrollbar::constrain(float v) const {
  // NaN would pass through the clamp, so it is replaced first; infinities also become 0.
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, 0.0f, 1.0f);
  // With 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5. Step counts of 0 and 1 skip this,
  // and 1 would divide by zero.
  if (steps_ > 1) v = std::nearbyint(v * float(steps_ - 1)) / float(steps_ - 1);
  return v;
}

void Scrollbar::set(float v, bool notify) {
  const float next = constrain(v);
  // Compared after snapping, so a drag within one step stays silent. The value is stored before
  // the callback, which can therefore read it back.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float size) {
  size_ = std::clamp(std::isfinite(size) ? size : 0.0f, 0.0f, 1.0f);
  updateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
  steps_ = std::max(steps, 0);
  set(value_, true);
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const BarAxis a = barAxis(direction);
  const float start = value_ * (1 - size_);
  Vec2 min = handle->anchorMin(), max = handle->anchorMax();
  // Size 0.2 at value 0.25 starts at 0.2 and spans 0.2 to 0.4; reversed, it spans 0.6 to 0.8.
  min[a.axis] = a.reversed ? 1 - start - size_ : start;
  max[a.axis] = min[a.axis] + size_;
  if (min != handle->anchorMin() || max != handle->anchorMax()) handle->setAnchors(min, max);
}

void Scrollbar::setFromPointer(Vec2 screen) {
  const RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get(); h && h->transform().parent())
    area = h->transform().parent()->gameObject().getComponent<RectTransform>();
  if (!area) area = gameObject().getComponent<RectTransform>();
  float t = 0;
  if (!area || !pointerFraction(*area, screen, barAxis(direction), t)) return;
  // The handle's centre goes to the pointer.
  const float travel = 1 - size_;
  // Inverts updateVisuals(): with size 0.2 a pointer at 0.3 gives 0.25. A handle that fills the
  // track has no travel, so the half that is pressed picks 0 or 1.
  setValue(travel > 1e-6f ? (t - size_ * 0.5f) / travel : (t >= 0.5f ? 1.0f : 0.0f));
}

void Scrollbar::onPointerDown(const PointerEventData& e) {
  if (interactable_) setFromPointer(e.position);
}

void Scrollbar::onDrag(const PointerEventData& e) {
  if (interactable_) setFromPointer(e.position);
}

void Scrollbar::fields(FieldVisitor& visitor) {
  float value = value_, size = size_;
  int steps = steps_;
  visitor.visit("value", value);
  visitor.visit("size", size);
  visitor.visit("numberOfSteps", steps);
  visitor.visit("interactable", interactable_);
  visitEnum(visitor, "direction", direction, kDirectionNames);
  visitor.visit("handleRect", handleRect);
  onValueChanged.fields(visitor, "onValueChanged");
  if (size != size_) setSize(size);
  // Steps are applied before the value, so a new value snaps to the new steps. Re-snapping the old
  // value here does not notify, unlike setNumberOfSteps().
  if (steps != steps_) {
    steps_ = std::max(steps, 0);
    setValueWithoutNotify(value_);
  }
  if (value != value_) setValue(value);
}

}  // namespace cf::ui
