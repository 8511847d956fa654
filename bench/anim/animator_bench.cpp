// Animation cost per frame: 60 minions posed by their controllers, with and
// without both hands reaching for IK goals every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"
#include "scenes/humanoid_builder.h"

namespace {

using namespace cf;

// Reaches both hands up and forward, as the crowd does under the hero.
class Reach : public BehaviourOf<Reach> {
 public:
  void onAnimatorIK(int) override {
    auto* a = gameObject().getComponent<anim::Animator>();
    const Vec3 p = transform().position();
    a->setIKPosition(anim::IKGoal::LeftHand, p + Vec3(-0.2f, 1.9f, 0.3f));
    a->setIKPositionWeight(anim::IKGoal::LeftHand, 1);
    a->setIKPosition(anim::IKGoal::RightHand, p + Vec3(0.2f, 1.9f, 0.3f));
    a->setIKPositionWeight(anim::IKGoal::RightHand, 0.5f);
  }
};

struct Crowd {
  World world{7};
  anim::AnimationSystem* system = nullptr;

  Crowd(int count, bool ik) {
    system = &anim::AnimationSystem::install(world);
    world.loadSceneNow([&](Scene& scene) {
      for (int i = 0; i < count; ++i) {
        GameObject& root = scene.createObject("Minion");
        root.transform().setPosition({float(i % 8) * 2, 0, float(i / 8) * 2});
        scenes::HumanoidDef def = scenes::minionBody();
        def.physics = false;
        const scenes::Humanoid h = scenes::buildHumanoid(root, def);
        h.animator->setFloat("Forward", i % 2 ? 1.0f : 0.5f);
        h.animator->setFloat("Turn", i % 3 ? 0.3f : -0.2f);
        if (ik) root.addComponent<Reach>();
      }
    });
    system->animate(1.0f / 60);  // binds the skeletons
  }
};

void animate(benchmark::State& state, bool ik) {
  Crowd crowd(static_cast<int>(state.range(0)), ik);
  for (auto _ : state) crowd.system->animate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));  // characters per second
}

void BM_AnimatorWithIK(benchmark::State& state) { animate(state, true); }
void BM_AnimatorPoseOnly(benchmark::State& state) { animate(state, false); }

BENCHMARK(BM_AnimatorWithIK)->Arg(60);
BENCHMARK(BM_AnimatorPoseOnly)->Arg(60);

}  // namespace
