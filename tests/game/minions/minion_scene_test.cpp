#include <gtest/gtest.h>

#include "attempt_harness.h"
#include "chain_measures.h"
#include "flow/game_manager.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "minions/crowd_wake.h"
#include "minions/minion_ai.h"
#include "minions/minion_locomotion.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using bench::AttemptHarness;
using game::MinionSc;

std::vector<MinionSc*> crowd(AttemptHarness& h) { return h.scene().findObjectsOfType<MinionSc>(); }
game::GameManager& manager(AttemptHarness& h) { return *h.scene().findObjectOfType<game::GameManager>(); }
game::FollowTarget& rig(AttemptHarness& h) { return *h.scene().findObjectOfType<game::FollowTarget>(true); }

int canvasChildrenNamed(AttemptHarness& h, std::string_view part) {
  int n = 0;
  for (Transform* c : h.scene().find("CanvasMain")->transform().children())
    n += c->gameObject().name().find(part) != std::string::npos;
  return n;
}

TEST(Catch, WithALimitOfOneOnlyTheHeroIsHeldAndTheCatcherTurnsRagDoll) {
  AttemptHarness h(2);
  manager(h).connectedMax = 1;
  h.press();
  h.frames(2);
  h.lift();
  h.frames(60 * 7);
  game::ManSc* hero = h.hero();
  ASSERT_TRUE(hero->connected) << "seed 2 catches within seven seconds";
  EXPECT_EQ(manager(h).connectedbodies, 1);
  EXPECT_TRUE(hero->transform().root().gameObject().compareTag("Connected"));
  auto* caught = hero->connected->gameObject().getComponent<MinionSc>();
  EXPECT_TRUE(caught->connected);
  EXPECT_FALSE(caught->myAni->enabled());
  EXPECT_EQ(caught->gameObject().getComponent<game::MinionAI>(), nullptr);
  // Even parts of the template's 10 kg (20 kg scaled by 0.5), divided by 15 for the rag doll.
  EXPECT_NEAR(caught->bodyRootRig()->mass(), 10.0f / caught->rigs.size() / 15, 0.01f);
  int hanging = 0;
  for (MinionSc* m : crowd(h)) hanging += m->connected;
  EXPECT_EQ(hanging, 1) << "no chain forms";
  // The crowd now reaches for the caught minion's grab points.
  for (MinionSc* m : crowd(h))
    if (m != caught) EXPECT_EQ(m->Hands[0].get(), caught->myHands[0].get());
}

// A walker under another minion's grab point takes hold only while that
// minion hangs at the end of the chain. One let go and lying on the launch
// ground (a weak throw that crashed) is no chain end: a catch there would hide
// the crash's "Try Again" and the attempt would never end.
TEST(Catch, OnlyTheHangingEndOfTheChainIsCaught) {
  struct Case {
    const char* owner;
    bool connected, flying, dead, takes;
  };
  for (const Case c : {Case{"hanging at the chain end", true, false, false, true},
                       Case{"thrown, in flight", false, true, false, false},
                       Case{"let go, crashed and lying", false, false, true, false}}) {
    SCOPED_TRACE(c.owner);
    AttemptHarness h(3);
    manager(h).connectedMax = 3;
    auto all = crowd(h);
    MinionSc& owner = *all[0];
    MinionSc& walker = *all[1];
    // The owner held still just over the walker's head, its grab point within reach.
    owner.MakeRagdoll();
    for (auto& body : owner.rigs) body->setKinematic(true);
    const Vec3 grabAt = walker.head->position() + Vec3(0, 1, 0);
    owner.transform().setPosition(owner.transform().position() + grabAt - owner.myHands[0]->position());
    owner.connected = c.connected;
    owner.flying = c.flying;
    owner.dead = c.dead;
    walker.Hands = owner.myHands;
    h.frames(3);
    EXPECT_EQ(walker.connected, c.takes);
    EXPECT_EQ(manager(h).connectedbodies, c.takes ? 1 : 0);
  }
}

// Walking minions keep their parts out of the physics world until something
// could touch them: the hero's hands, or a minion that no longer walks.
TEST(CrowdWake, PartsJoinNearTheHeroOrALooseMinionAndLeaveAwayFromThem) {
  AttemptHarness h(3);
  h.frames(2);
  game::ManSc* hero = h.hero();
  auto all = crowd(h);
  auto far = [&](MinionSc* m, Vec3 from) { return glm::distance(m->transform().position(), from) > 12; };
  const Vec3 hand = hero->Hands[0]->position();
  MinionSc* walker = nullptr;
  for (MinionSc* m : all)
    if (far(m, hand) && far(m, hero->head->position())) walker = m;
  ASSERT_NE(walker, nullptr);
  EXPECT_FALSE(game::CrowdWake::partsIn(*walker)) << "alone, its parts are out";
  EXPECT_TRUE(walker->gameObject().getComponent<physics::RigidBody>()->simulated()) << "its capsule stays";
  // The hero's hands brought down to the crowd, one of them beside this minion
  // (not close enough to grab it).
  Transform& heroRig = manager(h).newpar->transform();
  const float ground = walker->transform().position().y;
  heroRig.setPosition(heroRig.position() - Vec3(0, hand.y - ground - 1.5f, 0));
  walker->gameObject().getComponent<nav::NavMeshAgent>()->warp({hand.x + 2.5f, ground, hand.z});
  h.frames(2);
  ASSERT_TRUE(walker->myAni->enabled()) << "still walking";
  EXPECT_TRUE(game::CrowdWake::partsIn(*walker));
  heroRig.setPosition(heroRig.position() + Vec3(0, 20, 0));
  // Another minion turned rag doll where the first one walks wakes it too.
  MinionSc* other = nullptr;
  for (MinionSc* m : all)
    if (m != walker && far(m, hand) && far(m, hero->head->position())) other = m;
  ASSERT_NE(other, nullptr);
  const Vec3 spot = other->transform().position();
  walker->gameObject().getComponent<nav::NavMeshAgent>()->warp(spot + Vec3(30, 0, 0));
  h.frames(2);
  EXPECT_FALSE(game::CrowdWake::partsIn(*walker)) << "walked away";
  other->MakeRagdoll();
  EXPECT_TRUE(game::CrowdWake::partsIn(*other)) << "a rag doll has all its parts";
  for (auto& body : other->rigs)
    if (body.get() != other->gameObject().getComponent<physics::RigidBody>()) EXPECT_FALSE(body->isKinematic());
  walker->gameObject().getComponent<nav::NavMeshAgent>()->warp(other->bodyRoot()->position() + Vec3(1, 0, 0));
  h.frames(2);
  EXPECT_TRUE(game::CrowdWake::partsIn(*walker));
  // A swimmer's rag doll is held kinematic: it rests too, away from loose bodies.
  for (auto& body : other->rigs) body->setKinematic(true);
  other->transform().setPosition(other->transform().position() + Vec3(0, 0, 200));
  h.frames(2);
  EXPECT_FALSE(game::CrowdWake::partsIn(*other));
  other->bodyRootRig()->setKinematic(false);  // as a bounce frees it
  EXPECT_TRUE(other->bodyRootRig()->simulated());
}

// The walk controller's ground check: the mesh height on the mesh, a ray off it.
TEST(Locomotion, OnTheMeshTheMinionIsGroundedOffItTheRayDecides) {
  AttemptHarness h(5);
  h.frames(10);
  for (MinionSc* m : crowd(h)) EXPECT_TRUE(m->gameObject().getComponent<game::MinionLocomotion>()->isGrounded);
  MinionSc* m = crowd(h).front();
  auto& legs = *m->gameObject().getComponent<game::MinionLocomotion>();
  m->gameObject().getComponent<nav::NavMeshAgent>()->setEnabled(false);  // off the mesh
  const Vec3 stand = m->transform().position();
  m->transform().setPosition(stand + Vec3(0, 2, 0));
  legs.Move(Vec3(0, 0, 1), false, false);
  EXPECT_FALSE(legs.isGrounded) << "nothing within reach below";
  EXPECT_LT(legs.verticalSpeed, 0);
  m->transform().setPosition(stand + Vec3(0, 0.05f, 0));
  legs.Move(Vec3(0, 0, 1), false, false);
  EXPECT_TRUE(legs.isGrounded) << "the ray finds the launch site";
}

// Three walking minions made into a hanging chain by hand: hero -> a -> b -> c.
struct Chain {
  MinionSc *a, *b, *c;
};
Chain hangThree(AttemptHarness& h) {
  auto all = crowd(h);
  Chain ch{all[0], all[1], all[2]};
  for (MinionSc* m : {ch.a, ch.b, ch.c}) {
    m->MakeRagdoll();
    m->connected = true;
  }
  ch.a->connectedasPar = true;
  ch.a->childConnection = ch.b->transform();
  ch.b->connectedasPar = true;
  ch.b->childConnection = ch.c->transform();
  h.hero()->connected = ch.a->transform();
  return ch;
}

TEST(Release, AChainOfThreeFliesAndTheCameraEndsOnTheThird) {
  AttemptHarness h(4);
  h.frames(5);
  Chain ch = hangThree(h);
  const int labelsBefore = canvasChildrenNamed(h, "Text");
  ch.a->Release();
  h.frames(2);
  for (MinionSc* m : {ch.a, ch.b, ch.c}) {
    EXPECT_TRUE(m->flying);
    EXPECT_FALSE(m->connected);
    EXPECT_EQ(m->transform().parent(), nullptr);
    EXPECT_TRUE(m->bodyRootRig()->frozenRotation() == physics::Axes::all()) << "held face down";
  }
  EXPECT_EQ(rig(h).target.get(), ch.c->bodyRoot()->child(2));
  EXPECT_EQ(rig(h).Flyers.size(), 3u);
  EXPECT_TRUE(ch.c->ismain);
  EXPECT_FALSE(ch.a->ismain);
  EXPECT_EQ(canvasChildrenNamed(h, "Text") - labelsBefore, 3) << "one launch rating per released minion";
  // Followers keep formation near the main minion.
  h.frames(30);
  EXPECT_LT(glm::distance(ch.a->bodyRoot()->position(), ch.c->bodyRoot()->position()), 5.0f);
}

// Held without letting go, a chain of three swings in the air over the crowd
// (the rope's top rises as minions hang on) and its figures stay solid to each
// other and to the hero, the grips apart.
TEST(Chain, AChainOfThreeSwingsClearOfTheGroundAndItsFiguresDoNotSinkIntoEachOther) {
  for (std::uint64_t seed : {2, 5, 8}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const bench::ChainLook look = bench::watchChain(seed, 9);
    EXPECT_EQ(look.chain, 3) << "the raised chain still catches";
    EXPECT_GT(look.clearance, 0.25f) << "lowest hanging part over the ground";
    EXPECT_LT(look.overlap, 0.2f) << "deepest overlap of two figures (a torso is 0.34 across)";
  }
}

TEST(Flips, ExactlyThreeSixtyIsNotYetAFlipAndSixFlipsLightAndBoost) {
  AttemptHarness h(4);
  h.frames(5);
  auto& gm = manager(h);
  GameObject& label = h.scene().createTemplate("FlipText");
  label.addComponent<ui::Text>("Flip!", 40);
  gm.FlipText = label;
  Chain ch = hangThree(h);
  ch.a->Release();
  h.frames(2);
  MinionSc& m = *ch.c;
  auto lit = [&] {
    std::string s;
    for (auto& g : m.greens) s += g->gameObject().getComponent<render::MeshRenderer>()->enabled() ? '1' : '0';
    return s;
  };
  m.lastangle = 0;
  m.accumrotation = 0;
  for (float p : {90.f, 180.f, 270.f, 0.f}) m.countRotation(p);
  EXPECT_FLOAT_EQ(m.accumrotation, 360);
  EXPECT_EQ(m.realflips, 0);
  const float vz = m.bodyRootRig()->velocity().z;
  auto flipLabels = [&] {
    std::vector<std::string> texts;
    for (Transform* c : h.scene().find("CanvasMain")->transform().children())
      if (c->gameObject().name().find("FlipText") != std::string::npos) texts.push_back(game::getText(c->gameObject()));
    return texts;
  };
  const char* lights[] = {"100", "110", "110", "100", "110", "110"};
  for (int flip = 1; flip <= 6; ++flip) {
    m.accumrotation = 360;
    m.countRotation(m.lastangle + 0.5f);
    EXPECT_EQ(m.realflips, flip);
    h.frames(1);
    const auto shown = flipLabels();
    ASSERT_EQ(shown.size(), 1u) << "one count on screen at a time";
    EXPECT_EQ(shown[0], flip == 1 ? "Flip!" : "Flip! x" + std::to_string(flip));
    EXPECT_EQ(lit(), lights[flip - 1]) << flip;
    if (flip == 3) {
      h.frames(2);
      EXPECT_GT(m.bodyRootRig()->velocity().z, vz + 5) << "the boost pushes forward";
      h.frames(35);
      EXPECT_EQ(lit(), "000") << "cleared half a second after the boost";
    }
  }
  // Another flyer's count takes the place of this one's instead of lying on it.
  MinionSc& other = *ch.b;
  other.accumrotation = 360;
  other.countRotation(other.lastangle + 0.5f);
  ASSERT_EQ(other.realflips, 1);
  h.frames(1);
  EXPECT_EQ(flipLabels(), std::vector<std::string>{"Flip!"}) << "one count on screen, whichever flyer it counts";
}

TEST(Camera, FlyersTakeOverOnlyWhenStrictlyAheadAndMinionsGlide) {
  AttemptHarness h(4);
  h.frames(5);
  Chain ch = hangThree(h);
  ch.a->Release();
  h.frames(2);
  game::FollowTarget& cam = rig(h);
  Transform* anchorC = ch.c->bodyRoot()->child(2);
  Transform* anchorA = ch.a->bodyRoot()->child(2);
  // Held still where the test puts them, and out of formation flight.
  for (MinionSc* m : {ch.a, ch.b, ch.c}) {
    m->flying = false;
    for (auto& b : m->rigs) b->setKinematic(true);
  }
  ch.b->transform().setPosition(ch.b->transform().position() - Vec3(0, 0, 5));
  cam.target = anchorC;
  h.frames(1);
  ASSERT_EQ(cam.target.get(), anchorC);
  // A tie keeps the followed flyer.
  const Vec3 at = anchorC->position();
  ch.a->transform().setPosition(ch.a->transform().position() + (at - anchorA->position()));
  cam.CheckFlyers();
  EXPECT_EQ(cam.target.get(), anchorC);
  // Strictly ahead takes over, and the camera centre glides over 1.25 s.
  ch.a->transform().setPosition(ch.a->transform().position() + Vec3(0, 0, 3));
  h.frames(1);
  EXPECT_EQ(cam.target.get(), anchorA);
  EXPECT_TRUE(ch.a->ismain);
  EXPECT_FALSE(ch.c->ismain);
  h.frames(36);
  EXPECT_GT(glm::length(cam.targetCube->localPosition()), 0.1f) << "still gliding at 0.6 s";
  h.frames(45);
  EXPECT_LT(glm::length(cam.targetCube->localPosition()), 1e-3f) << "settled after 1.25 s";
}

// A follower takes over the camera just after the formation threw it ahead.
// In an ordinary flight it keeps that throw; in a flight already past the
// runaway speed it goes on at the formation's speed, or every takeover adds a
// little and the flight climbs and speeds up for ever.
float speedAfterTakeover(float forward, float thrown) {
  AttemptHarness h(4);
  h.frames(5);
  Chain ch = hangThree(h);
  ch.a->Release();
  h.frames(2);
  for (MinionSc* m : {ch.a, ch.b, ch.c})
    for (auto& b : m->rigs) b->setVelocity({0, 20, forward});
  h.frames(3);
  EXPECT_FALSE(ch.a->ismain);
  // The camera's choice by distance is another test's; here it is told.
  rig(h).Flyers.clear();
  rig(h).target = ch.a->bodyRoot()->child(2);
  h.frames(1);
  EXPECT_TRUE(ch.a->ismain);
  for (auto& b : ch.a->rigs) b->setVelocity(b->velocity() + Vec3(0, 0, thrown));
  h.frames(2);
  return ch.a->bodyRootRig()->velocity().z;
}

TEST(Formation, ATakeoverKeepsTheFormationsThrowOnlyBelowTheRunawaySpeed) {
  constexpr float kThrow = 200;
  for (auto [forward, keeps] : {std::pair{400.f, true}, std::pair{1300.f, false}}) {
    SCOPED_TRACE("forward " + std::to_string(forward));
    const float kept = speedAfterTakeover(forward, kThrow) - speedAfterTakeover(forward, 0);
    if (keeps)
      EXPECT_GT(kept, 0.5f * kThrow);
    else
      EXPECT_LT(std::abs(kept), 1);
  }
}

}  // namespace
}  // namespace cf
