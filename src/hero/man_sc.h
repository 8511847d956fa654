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
  void fields(FieldVisitor& v) override;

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

 private:
  void giveUpTimer();
  void dropTest();
  void releaseTap();
  void letGo();
  void popUp(const Ref<GameObject>& label);
  void playSound(const Ref<GameObject>& sound);
};

}  // namespace cf::game
