/*
 * Rewrites the label on each update from the parent's slider; start looks up both once, and with
 * either missing update leaves the text alone.
 */
#include "ui/insidetextsc.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cf::game {

void insidetextsc::start() {
  if (Transform* parent = transform().parent()) slider = parent->gameObject().getComponent<ui::Slider>();
  myText = gameObject().getComponent<ui::Text>();
}

void insidetextsc::update() {
  if (!slider || !myText) return;
  myText->setText(formatNumber(slider->value(), "0") + "/" + formatGeneral(slider->maxValue()));
}

}  // namespace cf::game
