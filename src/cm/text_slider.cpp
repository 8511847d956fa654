/*
 * Keeps a slider's label in step with its value by rewriting the text on every update, so changes
 * made without a notification show up too.
 */
#include "cm/text_slider.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"

namespace cf::game {

std::string sliderLabel(float value, bool isFOV, bool isAngle) {
  // This case wins over isAngle: a multiplier of 1.5 is shown as 90.0.
  if (isFOV) return formatNumber(static_cast<double>(value * 60), "n1");
  return formatNumber(value, isAngle ? "n0" : "n2");
}

void TextSlider::start() {
  // References already set are kept; only empty ones are looked up.
  if (!myTest) myTest = gameObject().getComponent<ui::Text>();
  if (Transform* parent = transform().parent(); parent && !mySlider) mySlider = parent->gameObject().getComponent<ui::Slider>();
}

void TextSlider::update() {
  if (myTest && mySlider) myTest->setText(sliderLabel(mySlider->value(), isFOV, isAngle));
}

}  // namespace cf::game
