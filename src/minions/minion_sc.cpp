#include "minions/minion_sc.h"

namespace cf::game {

const MethodTable<MinionSc>& MinionSc::methods() {
  static const MethodTable<MinionSc> t = [] {
    MethodTable<MinionSc> table;
    addCrowdMethods(table);
    addLandingMethods(table);
    addOfferMethods(table);
    return table;
  }();
  return t;
}

void MinionSc::addCrowdMethods(MethodTable<MinionSc>& table) {}

void MinionSc::touchres() {
  stretch = false;
  lastangle = transform().child(0)->localEulerAngles().x;
  accumrotation = 0;
}

void MinionSc::fields(FieldVisitor& v) {
  v.visit("myManager", myManager);
  v.visit("target", target);
  v.visit("dead", dead);
  v.visit("halted", halted);
  v.visit("jet1", jet1);
  v.visit("jet2", jet2);
  v.visit("myFoll", myFoll);
  v.visit("speeder", speeder);
  v.visit("trails", trails);
  v.visit("flying", flying);
  v.visit("connected", connected);
  v.visit("myHands", myHands);
  v.visit("TorusRenderer", TorusRenderer);
  v.visit("myAni", myAni);
  v.visit("ismain", ismain);
  v.visit("realflips", realflips);
  v.visit("greens", greens);
  v.visit("Leg", Leg);
  v.visit("swimming", swimming);
  v.visit("explo", explo);
  v.visit("TT", TT);
  v.visit("lefthand", lefthand);
  v.visit("rigs", rigs);
  v.visit("childConnection", childConnection);
  v.visit("head", head);
  v.visit("closestHand", closestHand);
  v.visit("Hands", Hands);
  v.visit("timetosplash", timetosplash);
  v.visit("extra", extra);
}

}  // namespace cf::game
