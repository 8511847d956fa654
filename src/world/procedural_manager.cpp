#include "world/procedural_manager.h"

namespace cf::game {

void ProceduralManager::fields(FieldVisitor& v) {
  v.visit("placeholderwater", placeholderwater);
  v.visit("Waters", Waters);
  v.visit("target", target);
  v.visit("distind", distind);
  v.visit("distCubeTemplate", distCubeTemplate);
}

}  // namespace cf::game
