#include "world/torus_sc.h"

namespace cf::game {

void TorusSc::fields(FieldVisitor& v) {
  v.visit("loop", loop);
  v.visit("prevrand", prevrand);
  v.visit("times", times);
  v.visit("good", good);
  v.visit("once", once);
}

void TorusSc::update() {
  if (!loop)
    cancelInvoke();
  else
    once = false;
}

}  // namespace cf::game
