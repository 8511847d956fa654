#include "scenes/humanoid_builder.h"

#include <cassert>
#include <optional>

#include "platform/anim/animator.h"
#include "platform/anim/body_skin.h"
#include "platform/anim/standard_controllers.h"
#include "platform/core/scene.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

namespace cf::scenes {

using anim::Bone;

namespace {

// The physics joints measure a part's turn from its parent with the pose
// helpers' sign (rotX(+a) bends a knee by +a); limits are written in pose
// terms and scaled by this on their way to the joint.
constexpr float kJointSign = 1;

enum class Shape { None, CapsuleX, CapsuleY, CapsuleZ, Sphere };

// One body part in its bone's frame (T pose: the bone frame is the body's).
struct PartSpec {
  Shape shape = Shape::None;
  Vec3 center{0};
  float radius = 0;
  float length = 0;        // capsule end to end, collider
  float massShare = 0;     // of HumanoidDef::mass
  // Rag-doll joint to the nearest ancestor part, in pose terms (degrees).
  Vec3 axis{1, 0, 0}, swingAxis{0, 1, 0};
  float low = 0, high = 0, swing1 = 0, swing2 = 0;
};

bool isLeft(Bone b) { return anim::shortName(b).starts_with("Left"); }
bool isRight(Bone b) { return anim::shortName(b).starts_with("Right"); }

// Local offset of each bone from its parent bone (the hips from the root).
Vec3 boneOffset(Bone b, const BodyProportions& s) {
  const float side = isLeft(b) ? -1.0f : 1.0f;
  const float hipsToSpine = 0.18f * s.spine, segment = 0.28f * s.spine, chestTop = 0.26f * s.spine;
  switch (b) {
    case Bone::Hips: return {0, s.ankle + s.shin + s.thigh + s.hipDrop, 0};
    case Bone::Spine: return {0, hipsToSpine, 0};
    case Bone::Chest: return {0, segment, 0};
    case Bone::UpperChest: return {0, segment, 0};
    case Bone::Neck: return {0, chestTop, 0};
    case Bone::Head: return {0, s.neck, 0};
    case Bone::LeftShoulder:
    case Bone::RightShoulder: return {side * 0.04f, 0.7f * chestTop, 0};
    case Bone::LeftUpperArm:
    case Bone::RightUpperArm: return {side * (s.shoulderWidth * 0.5f - 0.04f), 0, 0};
    case Bone::LeftLowerArm:
    case Bone::RightLowerArm: return {side * s.upperArm, 0, 0};
    case Bone::LeftHand:
    case Bone::RightHand: return {side * s.foreArm, 0, 0};
    case Bone::LeftUpperLeg:
    case Bone::RightUpperLeg: return {side * s.hipWidth * 0.5f, -s.hipDrop, 0};
    case Bone::LeftLowerLeg:
    case Bone::RightLowerLeg: return {0, -s.thigh, 0};
    case Bone::LeftFoot:
    case Bone::RightFoot: return {0, -s.shin, 0};
  }
  return Vec3(0);
}

// Mass shares after the usual human distribution, nudged so that neighbours
// stay within a few times of each other (joint chains keep stiff that way).
std::optional<PartSpec> partOf(Bone b, const BodyProportions& s) {
  const float side = isLeft(b) ? -1.0f : 1.0f;
  PartSpec p;
  switch (b) {
    case Bone::Hips:
      p = {Shape::CapsuleX, {0, -0.3f * s.hipDrop, 0}, s.hipsRadius, s.hipWidth + 2 * s.hipsRadius, 0.15f};
      return p;
    case Bone::Spine: {
      const float len = 0.82f * s.spine;
      p = {Shape::CapsuleY, {0, len * 0.5f, 0}, s.torsoRadius, len, 0.24f};
      p.axis = {1, 0, 0};  // bend forward and back
      p.swingAxis = {0, 1, 0};
      p.low = -25, p.high = 40, p.swing1 = 30, p.swing2 = 25;
      return p;
    }
    case Bone::Head:
      p = {Shape::Sphere, {0, s.headRadius * 1.1f, 0.01f}, s.headRadius, 0, 0.08f};
      p.axis = {1, 0, 0};  // nod
      p.swingAxis = {0, 1, 0};
      p.low = -45, p.high = 50, p.swing1 = 60, p.swing2 = 20;
      return p;
    case Bone::LeftUpperArm:
    case Bone::RightUpperArm:
      p = {Shape::CapsuleX, {side * s.upperArm * 0.5f, 0, 0}, s.upperArmRadius, s.upperArm, 0.04f};
      p.axis = {0, 0, 1};  // lower and raise in the body's plane
      p.swingAxis = {0, 1, 0};  // forward and back
      p.low = -85, p.high = 95, p.swing1 = 80, p.swing2 = 60;
      return p;
    case Bone::LeftLowerArm:
    case Bone::RightLowerArm:
      p = {Shape::CapsuleX, {side * s.foreArm * 0.5f, 0, 0}, s.foreArmRadius, s.foreArm, 0.03f};
      p.axis = {0, 1, 0};  // the elbow's hinge
      p.swingAxis = {0, 0, 1};
      p.low = 0, p.high = 145, p.swing1 = 10, p.swing2 = 60;
      return p;
    case Bone::LeftHand:
    case Bone::RightHand:
      p = {Shape::Sphere, {side * s.hand * 0.5f, 0, 0}, s.handRadius, 0, 0.0175f};
      p.axis = {0, 1, 0};
      p.swingAxis = {0, 0, 1};
      p.low = -60, p.high = 60, p.swing1 = 25, p.swing2 = 15;
      return p;
    case Bone::LeftUpperLeg:
    case Bone::RightUpperLeg:
      p = {Shape::CapsuleY, {0, -s.thigh * 0.5f, 0}, s.thighRadius, s.thigh, 0.10f};
      p.axis = {1, 0, 0};  // lift forward, stretch back
      p.swingAxis = {0, 0, 1};  // out to the side
      p.low = -110, p.high = 30, p.swing1 = 40, p.swing2 = 25;
      return p;
    case Bone::LeftLowerLeg:
    case Bone::RightLowerLeg:
      p = {Shape::CapsuleY, {0, -s.shin * 0.5f, 0}, s.shinRadius, s.shin, 0.055f};
      p.axis = {1, 0, 0};  // the knee's hinge
      p.swingAxis = {0, 0, 1};
      p.low = 0, p.high = 140, p.swing1 = 4, p.swing2 = 8;
      return p;
    case Bone::LeftFoot:
    case Bone::RightFoot: {
      const float len = s.foot;
      p = {Shape::CapsuleZ, {0, s.footRadius - s.ankle, len * 0.5f - 0.2f * len}, s.footRadius, len, 0.0225f};
      p.axis = {1, 0, 0};
      p.swingAxis = {0, 0, 1};
      p.low = -30, p.high = 45, p.swing1 = 10, p.swing2 = 10;
      return p;
    }
    default: return std::nullopt;
  }
}

// The pose-term limits as the physics joint reads them, mirrored for the
// right side where the axis is one the mirror flips (y and z turns).
void jointLimits(Bone b, const PartSpec& p, float& low, float& high) {
  const bool mirrored = isRight(b) && (p.axis.y != 0 || p.axis.z != 0);
  const float sign = (mirrored ? -1.0f : 1.0f) * kJointSign;
  low = sign > 0 ? p.low : -p.high;
  high = sign > 0 ? p.high : -p.low;
}

render::MeshRef partMesh(const PartSpec& p) {
  render::Mesh mesh;
  // Visual shapes run a little past the colliders so joints look closed.
  const float visualLength = p.length + p.radius * 0.6f;
  Mat4 at = glm::translate(Mat4(1), p.center);
  switch (p.shape) {
    case Shape::Sphere: render::appendMesh(mesh, render::makeSphere(p.radius, 14, 9), at); break;
    case Shape::CapsuleY: render::appendMesh(mesh, render::makeCapsule(p.radius, visualLength, 12, 3), at); break;
    case Shape::CapsuleX:
      render::appendMesh(mesh, render::makeCapsule(p.radius, visualLength, 12, 3),
                         at * glm::mat4_cast(anim::rotZ(90)));
      break;
    case Shape::CapsuleZ:
      render::appendMesh(mesh, render::makeCapsule(p.radius, visualLength, 12, 3),
                         at * glm::mat4_cast(anim::rotX(90)));
      break;
    case Shape::None: break;
  }
  render::computeBounds(mesh);
  return std::make_shared<const render::Mesh>(std::move(mesh));
}

// Chest and neck have no bodies of their own; they still show.
render::MeshRef extraMesh(Bone b, const BodyProportions& s) {
  render::Mesh mesh;
  if (b == Bone::UpperChest) {
    const float r = s.upperArmRadius * 1.5f;
    render::appendMesh(mesh, render::makeCapsule(r, s.shoulderWidth + r, 12, 3),
                       glm::translate(Mat4(1), Vec3(0, 0.18f * s.spine, 0)) * glm::mat4_cast(anim::rotZ(90)));
  } else if (b == Bone::Neck) {
    render::appendMesh(mesh, render::makeCylinder(s.torsoRadius * 0.35f, s.neck * 1.4f, 10),
                       glm::translate(Mat4(1), Vec3(0, s.neck * 0.5f, 0)));
  } else if (b == Bone::Head) {
    // A nose, so the way the figure faces reads at a glance.
    const float r = s.headRadius * 0.22f;
    render::appendMesh(mesh, render::makeSphere(r, 8, 6),
                       glm::translate(Mat4(1), Vec3(0, s.headRadius * 1.05f, s.headRadius * 1.02f)));
  } else {
    return nullptr;
  }
  render::computeBounds(mesh);
  return std::make_shared<const render::Mesh>(std::move(mesh));
}

physics::RigidBody* nearestBody(Transform* from) {
  for (Transform* t = from; t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<physics::RigidBody>()) return body;
  return nullptr;
}

void addPhysics(Humanoid& h, Bone b, const PartSpec& p, const HumanoidDef& def) {
  GameObject& o = h.bone(b)->gameObject();
  auto& body = o.addComponent<physics::RigidBody>();
  body.setMass(def.mass * p.massShare);
  body.setKinematic(true);
  h.bodies.push_back(&body);
  physics::Collider* collider = nullptr;
  switch (p.shape) {
    case Shape::Sphere: collider = &o.addComponent<physics::SphereCollider>(p.radius); break;
    case Shape::CapsuleX: collider = &o.addComponent<physics::CapsuleCollider>(p.radius, p.length, 0); break;
    case Shape::CapsuleY: collider = &o.addComponent<physics::CapsuleCollider>(p.radius, p.length, 1); break;
    case Shape::CapsuleZ: collider = &o.addComponent<physics::CapsuleCollider>(p.radius, p.length, 2); break;
    case Shape::None: break;
  }
  if (collider) collider->setCenter(p.center);
  if (b == Bone::Hips) return;
  auto& joint = o.addComponent<physics::CharacterJoint>();
  joint.setConnectedBody(nearestBody(o.transform().parent()));
  joint.setAxis(p.axis);
  joint.setSwingAxis(p.swingAxis);
  float low, high;
  jointLimits(b, p, low, high);
  joint.setLimits(low, high, p.swing1, p.swing2);
}

// Grab points ride on the palms: fixed to the hand bodies for the rag doll,
// put back on the hands by the animator after every pose. The hand carries
// the joint, so the grab point's own object stays free for the grips the
// game adds to it.
void addGrips(Humanoid& h, const HumanoidDef& def) {
  GameObject& holder = h.root->scene().createObject("Grips", h.hips());
  const Bone hands[2] = {Bone::LeftHand, Bone::RightHand};
  const char* names[2] = {"LeftGrip", "RightGrip"};
  for (int i = 0; i < 2; ++i) {
    Transform* hand = h.bone(hands[i]);
    GameObject& grip = h.root->scene().createObject(names[i], &holder.transform());
    const float side = i == 0 ? -1.0f : 1.0f;
    grip.transform().setPositionAndRotation(hand->transformPoint(Vec3(side * def.size.hand * 0.5f, 0, 0)),
                                            hand->rotation());
    h.grips[i] = &grip.transform();
    if (h.animator) h.animator->attach(grip.transform(), *hand);
    if (!def.physics) continue;
    auto& body = grip.addComponent<physics::RigidBody>();
    body.setMass(def.mass * 0.007f);
    body.setKinematic(true);
    grip.addComponent<physics::SphereCollider>(def.size.handRadius * 0.5f);
    h.bodies.push_back(&body);
    auto& tie = hand->gameObject().addComponent<physics::FixedJoint>();
    tie.setConnectedBody(&body);
  }
}

void addSkin(Humanoid& h, const HumanoidDef& def) {
  GameObject& skin = h.root->scene().createObject("Whiteman", &h.root->transform());
  auto& leader = skin.addComponent<render::MeshRenderer>();
  leader.material().color = def.color;
  // Figures get a dark edge: seen from above, the links of a chain overlap.
  leader.material().shading = render::Shading::Figure;
  auto& group = skin.addComponent<anim::BodySkin>();
  for (Bone b : anim::allBones()) {
    GameObject& o = h.bone(b)->gameObject();
    const auto part = partOf(b, def.size);
    render::MeshRef mesh = part ? partMesh(*part) : extraMesh(b, def.size);
    if (b == Bone::Head && part) {
      // Head and nose in one mesh.
      render::Mesh both = *mesh;
      render::appendMesh(both, *extraMesh(b, def.size), Mat4(1));
      render::computeBounds(both);
      mesh = std::make_shared<const render::Mesh>(std::move(both));
    }
    if (!mesh) continue;
    auto& r = o.addComponent<render::MeshRenderer>(mesh);
    r.setSharedMaterial(leader.materialRef());
    group.addPart(r);
  }
  h.skin = &skin;
}

}  // namespace

HumanoidDef heroBody() {
  HumanoidDef d;
  d.mass = 30;
  d.color = Color(0, 0.5f, 0.5f, 1);
  d.controller = anim::heroController();
  return d;
}

HumanoidDef minionBody() {
  HumanoidDef d;
  BodyProportions& s = d.size;
  s.thigh = 0.34f, s.shin = 0.32f, s.ankle = 0.07f;
  s.hipWidth = 0.2f, s.hipDrop = 0.05f;
  s.spine = 0.46f, s.neck = 0.07f, s.headRadius = 0.2f;
  s.shoulderWidth = 0.4f, s.upperArm = 0.25f, s.foreArm = 0.23f, s.hand = 0.09f;
  s.foot = 0.2f;
  s.torsoRadius = 0.17f, s.hipsRadius = 0.14f;
  s.upperArmRadius = 0.065f, s.foreArmRadius = 0.055f, s.handRadius = 0.06f;
  s.thighRadius = 0.085f, s.shinRadius = 0.07f, s.footRadius = 0.055f;
  d.mass = 20;
  d.color = Color(1, 0.78f, 0.2f, 1);
  d.controller = anim::minionController();
  d.grips = true;
  return d;
}

// 1. Bones, parents first, so each parent's children come in the contract's order.
// 2. The animator on the root (it binds the bones on its first frame).
// 3. Bodies, colliders and joints, parents first (a joint needs its parent's body).
// 4. Grab points, then the skin with a mesh on every part.
Humanoid buildHumanoid(GameObject& root, const HumanoidDef& def) {
  Scene& scene = root.scene();
  Humanoid h;
  h.root = &root;
  // The creation order that gives the contract's child indices.
  static constexpr Bone kOrder[] = {
      Bone::Hips,          Bone::LeftUpperLeg,  Bone::LeftLowerLeg,  Bone::LeftFoot,      Bone::RightUpperLeg,
      Bone::RightLowerLeg, Bone::RightFoot,     Bone::Spine,         Bone::Chest,         Bone::UpperChest,
      Bone::RightShoulder, Bone::RightUpperArm, Bone::RightLowerArm, Bone::RightHand,     Bone::Neck,
      Bone::Head,          Bone::LeftShoulder,  Bone::LeftUpperArm,  Bone::LeftLowerArm,  Bone::LeftHand,
  };
  for (Bone b : kOrder) {
    const auto parent = anim::parentOf(b);
    Transform* p = parent ? h.bone(*parent) : &root.transform();
    assert(p && "parents are made first");
    GameObject& o = scene.createObject(std::string(anim::sceneName(b)), p);
    o.transform().setLocalPosition(boneOffset(b, def.size));
    h.bones[anim::index(b)] = &o.transform();
  }
  if (def.controller) h.animator = &root.addComponent<anim::Animator>(def.controller);
  if (def.physics)
    for (Bone b : anim::allBones())
      if (auto part = partOf(b, def.size)) addPhysics(h, b, *part, def);
  if (def.grips) addGrips(h, def);
  addSkin(h, def);
  return h;
}

Humanoid buildHero(GameObject& manRag2) { return buildHumanoid(manRag2, heroBody()); }

Humanoid buildPosedCopy(GameObject& root, HumanoidDef def) {
  def.physics = false;
  def.grips = false;
  return buildHumanoid(root, def);
}

MinionBody buildMinion(GameObject& root) {
  MinionBody m;
  const HumanoidDef def = minionBody();
  // The swimming figure needs Hips/3, so the anchor comes before the grips.
  HumanoidDef body = def;
  body.grips = false;
  m.body = buildHumanoid(root, body);
  Scene& scene = root.scene();

  GameObject& anchor = scene.createObject("SwimAnchor", m.body.hips());
  GameObject& swimmer = scene.createObject("Swimming", &anchor.transform());
  // The anchor is put at the water line; the figure's hips sit just below it.
  swimmer.transform().setLocalPosition(Vec3(0, -(boneOffset(Bone::Hips, def.size).y + 0.15f), 0));
  HumanoidDef swim = def;
  swim.controller = anim::swimController();
  m.swimming = buildPosedCopy(swimmer, swim);
  m.swimming.animator->setEnabled(false);
  m.swimming.skin->getComponent<render::MeshRenderer>()->setEnabled(false);

  if (def.grips) addGrips(m.body, def);
  m.leg = {m.body.bone(Bone::LeftLowerLeg), m.body.bone(Bone::RightLowerLeg)};
  m.myHands = m.body.grips;

  if (def.physics) {
    // The walking capsule: kinematic, around the whole figure.
    const float height = boneOffset(Bone::Hips, def.size).y + def.size.spine + def.size.neck + 2.2f * def.size.headRadius;
    auto& body = root.addComponent<physics::RigidBody>();
    body.setKinematic(true);
    auto& capsule = root.addComponent<physics::CapsuleCollider>(def.size.torsoRadius * 1.6f, height, 1);
    capsule.setCenter(Vec3(0, height * 0.5f, 0));
  }
  return m;
}

}  // namespace cf::scenes
