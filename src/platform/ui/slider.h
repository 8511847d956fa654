// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle and dragged with the pointer. Every way of setting the value clamps
// it (and rounds it, to the nearest even on halves, with wholeNumbers); a
// change of the value runs onValueChanged with the new value, except through
// setValueWithoutNotify. Changing the limits re-clamps the value the same way.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/binding.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentOf<Slider>, public PointerHandler, public LayoutHook {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0 at the minimum, 1 at the maximum (0 when the two are equal).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  SliderDirection direction = SliderDirection::LeftToRight;
  // Stretched from the start to the value along the slider's axis.
  Ref<RectTransform> fillRect;
  // Placed at the value; the pointer maps onto its parent's rectangle.
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  // Moves the fill and the handle to the value (also done every layout).
  void updateVisuals();

  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  void onLayout() override { updateVisuals(); }
  void fields(FieldVisitor& visitor) override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void setFromPointer(Vec2 screen);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
};

// Shared by sliders and scrollbars: the axis (0 = x, 1 = y) and whether it runs backwards.
struct BarAxis {
  int axis = 0;
  bool reversed = false;
};
BarAxis barAxis(SliderDirection direction);
// Where a screen point falls along `area`'s rectangle, 0 to 1 (unclamped);
// false when the area is scaled to zero.
bool pointerFraction(const RectTransform& area, Vec2 screen, BarAxis axis, float& fraction);

}  // namespace cf::ui
