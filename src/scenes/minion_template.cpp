#include "kit/layers.h"
#include "scenes/minion_template.h"

#include "minions/minion_ai.h"
#include "minions/minion_locomotion.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "scenes/humanoid_builder.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "scenes/world_scenery.h"

namespace cf::scenes {

namespace {

using render::Primitive;

// Body masses relative to the humanoid builder's (20 kg over all parts).
constexpr float kMassScale = 0.5f;

render::ParticleSettings jetFlame() {
  render::ParticleSettings p;
  p.playOnAwake = false;
  p.lifetime = {0.2f, 0.35f};
  p.speed = {4, 6};
  p.size = {0.15f, 0.3f};
  p.startColor = rgb(255, 200, 60);
  p.startColorAlt = rgb(255, 90, 20);
  p.colorOverLifeEnd = rgb(255, 60, 20, 0);
  p.emissionRate = 60;
  p.coneAngle = 10;
  p.radius = 0.05f;
  return p;
}

}  // namespace

GameObject& buildMinionTemplate(Scene& s, const Props& props) {
  GameObject& root = s.createTemplate("Minion");
  root.transform().setPosition({0, kGroundY, 0});
  MinionBody built = buildMinion(root);
  Humanoid& body = built.body;
  for (auto* part : body.bodies) part->gameObject().setLayer(game::layer::kCrowd);

  auto& minion = root.addComponent<game::MinionSc>();
  // Every part weighs the same: a rag doll hanging by one hand from a
  // joint chain only stays in shape when neighbouring masses are alike (a
  // human share would put 60 times the hand's mass below it). The total is
  // kept, so the catch's division by 15 leaves about 1.3 kg, which the throw's
  // force per body sends on a long flight.
  float total = 0;
  for (auto* part : body.bodies) total += part->mass();
  for (auto* part : body.bodies) part->setMass(total * kMassScale / static_cast<float>(body.bodies.size()));
  root.addComponent<game::MinionLocomotion>();
  auto& ai = root.addComponent<game::MinionAI>();
  ai.setEnabled(false);
  auto& agent = root.addComponent<nav::NavMeshAgent>();
  agent.radius = 0.35f;
  agent.height = 1.3f;
  agent.speed = 3.5f;
  agent.acceleration = 12;
  agent.stoppingDistance = 0.4f;
  agent.updatePosition = true;
  agent.updateRotation = false;
  agent.setEnabled(false);
  if (body.animator) body.animator->setEnabled(false);

  // Jets on the back, both under one holder that starts at zero scale.
  Transform* chest = body.bone(anim::Bone::UpperChest);
  GameObject& jets = group(s, chest, "Jets", {0, 0, -0.22f});
  jets.transform().setLocalScale(Vec3(0));
  for (float x : {-0.12f, 0.12f}) {
    GameObject& jet = group(s, &jets.transform(), "Jet", {x, -0.1f, 0});
    jet.transform().setLocalEulerAngles({90, 0, 0});
    (x < 0 ? minion.jet1 : minion.jet2) = jet.addComponent<render::ParticleSystem>(jetFlame());
  }

  // Three flip indicators over the head, hidden until the flips light them.
  Transform* head = body.head();
  for (int i = 0; i < 3; ++i) {
    GameObject& g = shape(s, head, {"Green" + std::to_string(i), Primitive::Sphere, {(i - 1) * 0.22f, 0.42f, 0}, Vec3(0.14f), {}, rgb(60, 230, 90), render::Shading::Unlit});
    g.getComponent<render::MeshRenderer>()->setEnabled(false);
    minion.greens.emplace_back(g.transform());
  }

  // A face: eyes with pupils and a small mouth under the nose (the head faces +z).
  for (float x : {-0.075f, 0.075f}) {
    shape(s, head, {"Eye", Primitive::Sphere, {x, 0.27f, 0.172f}, Vec3(0.1f), {}, rgb(255, 255, 255), render::Shading::Unlit});
    shape(s, head, {"Pupil", Primitive::Sphere, {x * 1.05f, 0.268f, 0.214f}, Vec3(0.05f), {}, rgb(20, 20, 30), render::Shading::Unlit});
  }
  shape(s, head, {"Mouth", Primitive::Box, {0, 0.145f, 0.182f}, {0.09f, 0.022f, 0.03f}, {-20, 0, 0}, rgb(90, 30, 40), render::Shading::Unlit});

  for (Transform* hand : {body.leftHand(), body.rightHand()}) {
    GameObject& t = s.createObject("Trail", hand);
    render::TrailSettings ts;
    ts.time = 0.35f;
    ts.startWidth = 0.18f;
    ts.startColor = rgb(255, 255, 255, 200);
    ts.endColor = rgb(255, 255, 255, 0);
    minion.trails.emplace_back(t.addComponent<render::TrailRenderer>(ts));
    t.setActive(false);
  }

  minion.myHands = {Ref<Transform>(built.myHands[0]), Ref<Transform>(built.myHands[1])};
  minion.Leg = {Ref<Transform>(built.leg[0]), Ref<Transform>(built.leg[1])};
  minion.lefthand = body.leftHand();
  minion.head = head;
  minion.swimming = built.swimming.root ? &built.swimming.root->transform() : nullptr;
  if (built.swimming.skin) addSwimmerRings(s, built.swimming.skin->transform());
  minion.explo = props.splashSound;
  return root;
}

}  // namespace cf::scenes
