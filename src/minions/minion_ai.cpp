#include "minions/minion_ai.h"

namespace cf::game {

void MinionAI::fields(FieldVisitor& v) {
  v.visit("target", target);
  v.visit("halt", halt);
  v.visit("dest", dest);
}

}  // namespace cf::game
