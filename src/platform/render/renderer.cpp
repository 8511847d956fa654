#include "platform/render/renderer.h"

namespace cf::render {

void Renderer::fields(FieldVisitor& visitor) {
  // Through a copy, so that a dump does not turn a shared material private.
  Color color = sharedMaterial()->color;
  visitor.visit("color", color);
  if (!(color == sharedMaterial()->color)) material().color = color;
}

}  // namespace cf::render
