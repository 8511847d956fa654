// The body skin: parts follow the leading renderer in the animation phase,
// and again by the end of the frame when the leader changed in lateUpdate.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/animation_system.h"
#include "platform/anim/body_skin.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace cf::anim {
namespace {

// Runs change once in lateUpdate and then drops it, which stands for game code that alters the
// leader after the animation phase. A test sets change again before each frame in which it wants
// an alteration.
struct LateChange : BehaviourOf<LateChange> {
  std::function<void()> change;
  void lateUpdate() override {
    if (change) change();
    change = nullptr;
  }
};

struct BodySkinTest : ::testing::Test {
  cf::test::TestWorld w;
  render::MeshRenderer* leader = nullptr;
  render::MeshRenderer* parts[2] = {};
  LateChange* late = nullptr;

  BodySkinTest() {
    AnimationSystem::install(w.world);
    GameObject& body = w.scene().createObject("Whiteman");
    leader = &body.addComponent<render::MeshRenderer>();
    // p is a reference to the array's pointer, so the assignment fills parts itself. The parts are
    // children of the body that carries the leader.
    for (auto*& p : parts) p = &w.scene().createObject("Part", &body.transform()).addComponent<render::MeshRenderer>();
    auto& skin = body.addComponent<BodySkin>();
    for (auto* p : parts) skin.addPart(*p);
    late = &body.addComponent<LateChange>();
  }
  // Both parts must agree, so partsShow(false) is stricter than !partsShow(true), which a single
  // hidden part would satisfy.
  bool partsShow(bool shown) const { return parts[0]->enabled() == shown && parts[1]->enabled() == shown; }
  bool partsWear(const render::MaterialRef& m) const {
    return parts[0]->sharedMaterial() == m && parts[1]->sharedMaterial() == m;
  }
};

TEST_F(BodySkinTest, LeaderChangesInLateUpdateReachThePartsThatFrame) {
  w.frames(1);
  EXPECT_TRUE(partsShow(true));
  EXPECT_TRUE(partsWear(leader->materialRef()));

  late->change = [&] { leader->setEnabled(false); };
  w.frames(1);
  EXPECT_TRUE(partsShow(false));

  late->change = [&] { leader->setEnabled(true); };
  w.frames(1);
  EXPECT_TRUE(partsShow(true));

  const render::MaterialRef grey = render::makeMaterial(Color(0.5f, 0.5f, 0.5f, 1));
  late->change = [&] { leader->setSharedMaterial(grey); };
  w.frames(1);
  EXPECT_TRUE(partsWear(leader->materialRef()));
  // The parts were only compared with the leader, so this makes sure the leader itself wears the
  // grey.
  EXPECT_EQ(leader->sharedMaterial()->color, grey->color);
}

TEST_F(BodySkinTest, APartChangedDirectlyFollowsTheLeaderAgainNextFrame) {
  w.frames(1);
  // The leader is not touched here, so the skin cannot rely on seeing it change: it has to bring
  // the parts back in line in a frame where only they differ.
  parts[1]->setEnabled(false);
  parts[0]->setSharedMaterial(render::makeMaterial(Color(1, 0, 0, 1)));
  w.frames(1);
  EXPECT_TRUE(partsShow(true));
  EXPECT_TRUE(partsWear(leader->materialRef()));
}

}  // namespace
}  // namespace cf::anim
