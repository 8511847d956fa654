// A handle sliding along a track, value 0 to 1. The game uses it as a
// two-position switch (numberOfSteps 2: value 0 or 1). Pressing or dragging
// puts the handle's centre under the pointer, snapped to the steps; a change
// of the value runs onValueChanged.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/binding.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace cf::ui {

class Scrollbar : public ComponentOf<Scrollbar>, public PointerHandler, public LayoutHook {
 public:
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // Handle length as a fraction of the track [0, 1].
  float size() const { return size_; }
  void setSize(float size);
  // 0 or 1: any value; n >= 2: n evenly spaced values from 0 to 1.
  int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int steps);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  SliderDirection direction = SliderDirection::LeftToRight;
  // Placed along its parent (the sliding area) by the value.
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  void updateVisuals();

  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  void onLayout() override { updateVisuals(); }
  void fields(FieldVisitor& visitor) override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void setFromPointer(Vec2 screen);

  float value_ = 0;
  float size_ = 0.5f;
  int steps_ = 0;
  bool interactable_ = true;
};

}  // namespace cf::ui
