// The value label of a CM panel slider, a child of the slider's object: the
// field of view in degrees (the slider holds the multiplier), angles in whole
// degrees, anything else with two decimals.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cf::game {

class TextSlider : public BehaviourOf<TextSlider> {
 public:
  void start() override;
  void update() override;

  Ref<ui::Text> myTest;
  Ref<ui::Slider> mySlider;
  bool isFOV = false;
  bool isAngle = false;

  void fields(FieldVisitor& v) override {
    v.visit("myTest", myTest);
    v.visit("mySlider", mySlider);
    v.visit("isFOV", isFOV);
    v.visit("isAngle", isAngle);
  }
};

// What the label shows for `value`.
std::string sliderLabel(float value, bool isFOV, bool isAngle);

}  // namespace cf::game
