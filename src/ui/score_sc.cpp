#include "ui/score_sc.h"

namespace cf::game {

void scoreSc::fields(FieldVisitor& v) {
  v.visit("target", target);
  v.visit("MainCanvas", MainCanvas);
  v.visit("target2", target2);
  v.visit("target3", target3);
  v.visit("once", once);
  v.visit("myMan", myMan);
  v.visit("furthest", furthest);
  v.visit("level_over", level_over);
  v.visit("endonce", endonce);
  v.visit("landingscore", landingscore);
  v.visit("targetdistance", targetdistance);
}

}  // namespace cf::game
