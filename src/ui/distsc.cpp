/*
 * Both components look up the text on their own object once, at start.
 */
#include "ui/distsc.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace cf::game {

void distsc::start() { myText = gameObject().getComponent<ui::Text>(); }

void distsc2::start() { myText = gameObject().getComponent<ui::Text>(); }

}  // namespace cf::game
