// The hero: hangs from his rope above the launch site, jumps when the aim is
// released, turns rag doll 1.5 s later, swings, and lets the carried minion go
// on a tap. Sits on the rig's child "ManRag2"; one per attempt.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::physics {
class RigidBody;
}
namespace cf::render {
class TrailRenderer;
}

namespace cf::game {

class GameManager;

class ManSc : public BehaviourOf<ManSc> {
 public:
  static const MethodTable<ManSc>& methods();

  // Engine hooks.
  void awake() override { BeforeStart(); }
  void start() override;
  void update() override;

  // The before-start set-up; the attempt reset runs it a second time.
  void BeforeStart();
  void Setup2();
  void Ani();
  void SetupRope();
  void UpdateRope();
  void MatchHang();
  void Land();
  void MakeIdle() { isIdle = true; }
  void DeleteBoat();

  // Jump, swing, release.
  void DoStart();
  void MakeRagdoll();
  void Launch(float vel);
  void Ouch(Transform& minion, bool iscastle);
  void UIupdate();
  void TurnOnBlur() { blurOn = true; }

  // Camera moves.
  void PreCam();
  void Cam();
  void ToSideCam();
  void ToRealSide();

  // Fields, in declaration order ------------------------------------------
  Ref<GameObject> whip, whip2, coin, level;  // sound templates
  std::vector<Ref<physics::RigidBody>> rigs;
  bool onceouch = true;
  Ref<GameObject> reward;
  Ref<GameObject> flame;
  float timersincespawn = 1e10f;  // game seconds of the jump
  Ref<physics::RigidBody> _leg;
  Ref<GameObject> Warper;
  bool ropesetup = false;
  std::vector<float> offsets = std::vector<float>(18, 0.0f);  // world units, per rope
  Ref<GameObject> MainCanvas;
  Ref<GameManager> myManager;
  bool sideonce = true;
  std::vector<Ref<render::TrailRenderer>> trails;
  Ref<Transform> connected;
  bool didstart = false;
  std::vector<Ref<Transform>> Hands;
  Vec3 direction{0};
  bool starter = false;
  Ref<Transform> head;
  Ref<Transform> hanging;
  Ref<GameObject> OuchText, GreatText, GoodText, PerfectText, BadText;
  bool releaseonce = true;
  bool doextra = false;
  Ref<Transform> reticle;
  bool warponce = true;
  // Written but read by nothing in the game.
  bool freefall = false;
  float birthdate = 0;
  float timer = 0;
  int heighttest = 1;
  bool blurOn = false;
  bool isIdle = false;
  float dist = 0;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("whip", whip);
    v.visit("whip2", whip2);
    v.visit("coin", coin);
    v.visit("level", level);
    v.visit("rigs", rigs);
    v.visit("onceouch", onceouch);
    v.visit("reward", reward);
    v.visit("flame", flame);
    v.visit("timersincespawn", timersincespawn);
    v.visit("_leg", _leg);
    v.visit("Warper", Warper);
    v.visit("ropesetup", ropesetup);
    v.visit("offsets", offsets);
    v.visit("MainCanvas", MainCanvas);
    v.visit("myManager", myManager);
    v.visit("sideonce", sideonce);
    v.visit("trails", trails);
    v.visit("connected", connected);
    v.visit("didstart", didstart);
    v.visit("Hands", Hands);
    v.visit("direction", direction);
    v.visit("starter", starter);
    v.visit("head", head);
    v.visit("hanging", hanging);
    v.visit("OuchText", OuchText);
    v.visit("GreatText", GreatText);
    v.visit("GoodText", GoodText);
    v.visit("PerfectText", PerfectText);
    v.visit("BadText", BadText);
    v.visit("releaseonce", releaseonce);
    v.visit("doextra", doextra);
    v.visit("reticle", reticle);
    v.visit("warponce", warponce);
    v.visit("freefall", freefall);
    v.visit("birthdate", birthdate);
    v.visit("timer", timer);
    v.visit("heighttest", heighttest);
    v.visit("blurOn", blurOn);
    v.visit("isIdle", isIdle);
    v.visit("dist", dist);
  }

 private:
  void giveUpTimer();
  void dropTest();
  void releaseTap();
  void letGo();
  void popUp(const Ref<GameObject>& label);
};

}  // namespace cf::game
