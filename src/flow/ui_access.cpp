/*
 * Looks up an object's text widget, inactive ones included, to read or write it.
 */
#include "flow/ui_access.h"

#include "platform/ui/text.h"

namespace cf::game {

ui::Text* textOf(GameObject& object) { return object.getComponentInChildren<ui::Text>(true); }

void setText(GameObject& object, const std::string& text) {
  ui::Text* t = textOf(object);
  assert(t && "no text widget where the scene promises one");
  if (t) t->setText(text);
}

std::string getText(const GameObject& object) {
  const ui::Text* t = object.getComponentInChildren<ui::Text>(true);
  // An empty result can mean an empty text or no widget.
  return t ? t->text() : std::string();
}

}  // namespace cf::game
