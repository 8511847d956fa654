/*
 * Turns a rag-doll contact into a slide or a bounce. onTriggerEnter drops contacts that do not
 * count, sets the lock `once`, moves the minion on and, for a castle pad, the castle too. The lock
 * opens through DoOnce, which the timed call reaches by name, so its entry in methods() must stay.
 */
#include "world/trampoline_sc.h"

#include "flow/game_manager.h"
#include "kit/services.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tweens.h"
#include "world/landing_contact.h"
#include "kit/progress_keys.h"
#include "world/pad_spring.h"

namespace cf::game {

namespace {
// A capital G anywhere in the name counts, so renaming an object can change its bounce power.
bool goldenName(const GameObject& o) { return o.name().find('G') != std::string::npos; }
}  // namespace

const MethodTable<TrampolineSc>& TrampolineSc::methods() {
  static const MethodTable<TrampolineSc> t = MethodTable<TrampolineSc>().add("DoOnce", &TrampolineSc::DoOnce);
  return t;
}

// Asks the name itself because `golden` is not set until start.
void TrampolineSc::awake() { birthDate = goldenName(gameObject()) ? -9.0f : clock(*this).time; }

void TrampolineSc::start() {
  if (!myMan) myMan = scene().findSingleton<GameManager>();
  golden = goldenName(gameObject());
  const Vec3 p = transform().position();
  newpos = {p.x, kPlainY, p.z};
  transform().setPosition(newpos);
  if (myMan && myMan->smoke) scene().instantiate(*myMan->smoke, newpos, Quat(1, 0, 0, 0));
}

void TrampolineSc::onTriggerEnter(physics::Collider& other) {
  // A rag-doll bone of a minion that is not halted.
  if (once) return;
  MinionSc* m = ragdollMinionOf(other);
  if (!m || m->halted) return;
  // Once per second, and the offers go.
  once = true;
  // The lock is already set here, so further bones of the same body cannot trigger a second bounce
  // during this second.
  invoke("DoOnce", 1);
  for (GameObject* o : scene().findAllWithTag("RV_Button")) scene().destroy(*o);
  // Slide along, or bounce.
  const Vec3 here = transform().position();
  if (isSlider) {
    if (auto* animator = m->gameObject().getComponent<anim::Animator>()) {
      animator->setBodyPosition(here);
      animator->setEnabled(true);
      animator->setTrigger("Slide");
    }
    m->transform().setPosition(here);
    m->Slide(here);
  } else {
    if (myMan && myMan->bodyslam) {
      const Vec3 p = other.transform().position();
      // The effect appears under the bone that hit, a quarter unit above the pad.
      scene().instantiate(*myMan->bodyslam, {p.x, here.y + 0.25f, p.z}, quatFromEuler({-90, 0, 0}));
    }
    m->Bounce(golden ? 1.5f : 0.95f, false);
    if (auto* spring = gameObject().getComponent<PadSpring>()) spring->play();
  }
  // The castle's trampoline pushes the castle on; the store keeps its place.
  if (transform().root().gameObject().name().find("Castle") != std::string::npos) {
    if (GameObject* castle = scene().find("Castle")) {
      Transform& c = castle->transform();
      // The goal is fixed at contact: a castle at z 100 waits one second, then heads for 150.
      tween::moveZ(tweens(*this), c, c.position().z + kCastleStep, 1).setDelay(1);
    }
    store::Store& s = prefs(*this);
    // Counted for any root whose name contains "Castle", even if no object has exactly that name.
    key::castleposz.add(s, 1);
  }
}

}  // namespace cf::game
