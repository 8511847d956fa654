// Reading and writing the canvas widgets the game touches by object.
#pragma once

#include <string>

#include "platform/core/game_object.h"

namespace cf::ui {
class Text;
}

namespace cf::game {

// The text widget on `object` or below it (inactive ones too); null if none.
ui::Text* textOf(GameObject& object);

// Text of the text widget on `object`.
void setText(GameObject& object, const std::string& text);
std::string getText(const GameObject& object);

}  // namespace cf::game
