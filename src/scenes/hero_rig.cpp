#include "kit/layers.h"
#include "scenes/hero_rig.h"

#include <cassert>

#include "flow/aim_sc.h"
#include "flow/auto_move_and_rotate.h"
#include "hero/man_sc.h"
#include "hero/rope_hoist.h"
#include "hero/rope_limit.h"
#include "hero/shown_with.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/trail_renderer.h"
#include "platform/rope/rope.h"
#include "platform/rope/rope_connection.h"
#include "scenes/humanoid_builder.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "world/torus_sc.h"

namespace cf::scenes {

namespace {

// The aim arrow, 2.4 long along z from its centre and 0.08 thick: a shaft and
// a flat triangular head past its end.
render::Mesh arrowMesh() {
  render::Mesh m = render::makeBox({0.35f, 0.08f, 2.4f});
  m.name = "AimArrow";
  const Vec2 ring[3] = {{-0.55f, 1.2f}, {0, 2.1f}, {0.55f, 1.2f}};  // counter-clockwise seen from above
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  };
  auto top = [&](int i) { return Vec3(ring[i].x, 0.04f, ring[i].y); };
  auto bottom = [&](int i) { return Vec3(ring[i].x, -0.04f, ring[i].y); };
  face(top(0), top(1), top(2));
  face(bottom(0), bottom(2), bottom(1));
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    face(top(i), bottom(i), bottom(j));
    face(top(i), bottom(j), top(j));
  }
  render::computeBounds(m);
  return m;
}

using render::Primitive;

// Hands above the soles in the hanging pose (arms up), world units.
constexpr float kHandsAboveSoles = 2.1f;
// Where the swing's lowest point should take the hands: above the ground.
constexpr float kLowestHands = kGroundY + 1.7f;
// The rise of the jump and the fixed lengthening every rope gets.
constexpr float kRopeExtension = 3.0f;
// The rope's top stands this far above the rig, out of the aiming camera's
// view: lower, the slack rope hung down right past the lens as a wide band.
constexpr float kRopeTop = 6.0f;
// The hands below the rig while the hero waits.
constexpr float kHandsBelowRig = kHangingRope - kRopeTop;
// The hero's body masses relative to the humanoid builder's 30 kg: light
// enough that his hands are within a few times the mass of the caught
// minion's hand (about 1.3 kg of rag doll in all), so the grip stays stiff.
constexpr float kHeroMassScale = 0.2f;

Ref<render::TrailRenderer> trailOn(Scene& s, Transform* bone, const Color& c) {
  GameObject& t = s.createObject("Trail", bone);
  render::TrailSettings ts;
  ts.time = 0.5f;
  ts.startWidth = 0.25f;
  ts.startColor = c;
  ts.endColor = Color(c.r, c.g, c.b, 0);
  return t.addComponent<render::TrailRenderer>(ts);
}

// What sets the hero apart from the crowd and the ground when seen from
// above, in every world: a red cap with a white bobble (a red disc with a
// white dot from the aiming camera) and white gloves on the raised hands.
// The body keeps its own colour.
void dressHero(Scene& s, GameObject& man, const Humanoid& body) {
  Transform* skin = man.transform().child(1);
  auto* bodyLook = skin ? skin->gameObject().getComponent<render::MeshRenderer>() : nullptr;
  assert(bodyLook && "the hero's body renderer is child 1 of the man");
  auto wear = [&](GameObject& piece) {
    if (bodyLook) piece.addComponent<game::ShownWith>().leader = *bodyLook;
  };
  Transform* head = body.head();
  wear(shape(s, head, {"Cap", Primitive::Sphere, {0, 0.2f, -0.005f}, {0.29f, 0.18f, 0.29f}, {}, rgb(228, 40, 48)}));
  wear(shape(s, head, {"Bobble", Primitive::Sphere, {0, 0.3f, -0.01f}, Vec3(0.1f), {}, rgb(255, 255, 255), render::Shading::Unlit}));
  for (auto [hand, side] : {std::pair{body.leftHand(), -1.0f}, std::pair{body.rightHand(), 1.0f}})
    wear(shape(s, hand, {"Glove", Primitive::Sphere, {side * 0.05f, 0, 0}, Vec3(0.14f), {}, rgb(250, 250, 250)}));
}

}  // namespace

std::vector<float> ropeOffsets() {
  std::vector<float> offsets;
  for (int n = 1; n <= 18; ++n) {
    const float rigY = (n - 1) * 2.5f - 20;
    const float fullLength = rigY + kRopeTop - kLowestHands;
    offsets.push_back(fullLength - kHangingRope - kRopeExtension);
  }
  return offsets;
}

GameObject& buildHeroRig(Scene& s, const Props& props, const HeroLabels& labels) {
  GameObject& rig = s.createTemplate("Paren");
  rig.transform().setPosition({0, -20, -2});
  rig.addComponent<game::AimSc>();
  rig.addComponent<game::AutoMoveAndRotate>();

  // [0] The man.
  GameObject& man = s.createObject("ManRag2", &rig.transform());
  man.transform().setLocalPosition({0, -kHandsBelowRig - kHandsAboveSoles, 0});
  Humanoid body = buildHero(man);
  auto& hero = man.addComponent<game::ManSc>();
  auto& wind = man.addComponent<audio::AudioSource>("whoosh", true);
  // It plays the moment the hero appears; a worker makes it meanwhile.
  if (auto* audio = s.world().tryService<audio::AudioService>()) audio->engine().clips().prepare(wind.clip());
  wind.setLoop(true);
  wind.setVolume(0.15f);
  for (auto* part : body.bodies) {
    part->gameObject().setLayer(game::layer::kHero);
    part->setMass(part->mass() * kHeroMassScale);
  }

  // [1] The rope's top, and the eighteen ropes.
  // Only where the rope is tied; nothing to see.
  GameObject& sphere = group(s, &rig.transform(), "Sphere", {0, kRopeTop, 0});
  auto& top = sphere.addComponent<rope::RopeConnection>();
  top.setEnd(rope::RopeConnection::End::First);
  top.setEnabled(false);
  auto& hoist = sphere.addComponent<game::RopeHoist>();
  hoist.hero = hero;
  for (int n = 1; n <= 18; ++n) {
    GameObject& r = s.createObject("ManRope" + std::to_string(n), &rig.transform());
    auto& rope = r.addComponent<rope::Rope>(std::vector<Vec3>{{0, kRopeTop, 0}, {0, kRopeTop - kHangingRope, 0}});
    rope.radius = 0.025f;  // its top passes close by the camera
    // Drawn only, and the longest run 64 units: 1.25 particles a unit and 20
    // passes look as 1.5 and 40 did, at 42 % of the cost (docs/tuning.md).
    rope.resolution = 1.25f;
    rope.iterations = 20;
    rope.material().color = rgb(230, 220, 200);
    r.setActive(false);
  }

  // The gauge ring in the hands; it carries the rope's lower end.
  Transform* rightHand = body.rightHand();
  GameObject& torus = shape(s, rightHand, {"PolyTorus", Primitive::Torus, {-0.05f, 0.08f, 0}, Vec3(0.35f), {0, 0, 90}, Color::white(), render::Shading::Unlit});
  torus.addComponent<game::TorusSc>();  // the catch sets its flag
  auto& ringBody = torus.addComponent<physics::RigidBody>();
  ringBody.setMass(0.2f);
  ringBody.setKinematic(true);
  auto& ringCollider = torus.addComponent<physics::SphereCollider>();
  ringCollider.setRadius(0.2f);
  ringCollider.setTrigger(true);
  auto& bottom = torus.addComponent<rope::RopeConnection>();
  bottom.setEnd(rope::RopeConnection::End::Last);
  bottom.setEnabled(false);

  // The rope holds the hands: slack until it reaches its length.
  for (Transform* hand : {body.leftHand(), body.rightHand()}) {
    auto& limit = hand->gameObject().addComponent<game::RopeLimit>();
    limit.anchor = sphere.transform();
    limit.ropes = rig.transform();
    limit.length = kHangingRope + kRopeExtension;
  }

  // The aim: an arrow and a ring under the hero, turning with the rig.
  GameObject& arrow = group(s, &rig.transform(), "SM_Icon_Arrow_Long_01", {0, -kHandsBelowRig - kHandsAboveSoles - 0.3f, 1.2f});
  // Shaft and head in one mesh, so hiding the arrow's renderer hides all of it.
  arrow.addComponent<render::MeshRenderer>(std::make_shared<const render::Mesh>(arrowMesh()), rgb(255, 230, 60),
                                           render::Shading::Unlit);
  GameObject& ring = shape(s, &rig.transform(), {"SM_Icon_SelectionRing_01", Primitive::Torus, {0, -kHandsBelowRig - kHandsAboveSoles - 0.3f, 0}, {1.6f, 0.4f, 1.6f}, {}, rgb(120, 230, 255), render::Shading::Unlit});
  (void)ring;

  // The hanging double the scene's hooks can swap in; hidden until then.
  GameObject& hanging = s.createObject("Hanging", &rig.transform());
  hanging.transform().setLocalPosition(man.transform().localPosition());
  Humanoid dbl = buildPosedCopy(hanging, heroBody());
  if (dbl.animator) dbl.animator->setEnabled(false);
  if (dbl.skin)
    if (auto* r = dbl.skin->getComponent<render::MeshRenderer>()) r->setEnabled(false);

  // Fields of the hero.
  hero.whip = props.whipSound;
  hero.whip2 = props.whooshSound;
  hero.coin = props.coinSound;
  hero.level = props.goalSound;
  hero.reward = props.rewardSound;
  hero.flame = props.flameSound;
  hero.offsets = ropeOffsets();
  hero.Hands = {Ref<Transform>(body.leftHand()), Ref<Transform>(body.rightHand())};
  hero.head = body.head();
  hero.hanging = hanging.transform();
  hero._leg = body.bone(anim::Bone::LeftLowerLeg)->gameObject().getComponent<physics::RigidBody>();
  hero.trails = {trailOn(s, body.leftHand(), rgb(120, 220, 255)), trailOn(s, body.rightHand(), rgb(120, 220, 255)),
                 trailOn(s, body.bone(anim::Bone::LeftFoot), rgb(255, 160, 220)),
                 trailOn(s, body.bone(anim::Bone::RightFoot), rgb(255, 160, 220))};
  hero.OuchText = labels.ouch;
  hero.GreatText = labels.great;
  hero.GoodText = labels.good;
  hero.PerfectText = labels.perfect;
  hero.BadText = labels.bad;
  dressHero(s, man, body);  // last: the bones' earlier children keep their places
  return rig;
}

}  // namespace cf::scenes
