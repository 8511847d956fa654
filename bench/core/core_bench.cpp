// Frame dispatch and instancing costs of the engine core.
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace cf {
namespace {

// Times two engine paths: a world frame over 2000 objects with three small behaviours apiece, and
// the cloning of a 60-object template. Spinner, Mover and Follower override one different callback
// each and do almost nothing in it, so dispatch weighs heavily in the frame figure. Follower also
// exposes its reference through fields.
class Spinner : public BehaviourOf<Spinner> {
 public:
  float angle = 0;
  void update() override { angle += world().time().deltaTime * 90.0f; }
};
class Mover : public BehaviourOf<Mover> {
 public:
  void fixedUpdate() override { transform().setLocalPosition(transform().localPosition() + Vec3(0, 0, 0.01f)); }
};
class Follower : public BehaviourOf<Follower> {
 public:
  Ref<Transform> target;
  void fields(FieldVisitor& v) override { v.visit("target", target); }
  void lateUpdate() override {
    if (target) transform().setPosition(target->position() + Vec3(0, 1, 0));
  }
};

void BM_FrameDispatch2000ObjectsThreeBehaviours(benchmark::State& state) {
  World world;
  world.loadSceneNow([](Scene& s) {
    Transform* prev = nullptr;
    for (int i = 0; i < 2000; ++i) {
      auto& o = s.createObject("o" + std::to_string(i));
      o.addComponent<Spinner>();
      o.addComponent<Mover>();
      // The first object gets a null target, so its lateUpdate does nothing; each later one
      // follows the object made just before it.
      o.addComponent<Follower>().target = prev;
      prev = &o.transform();
    }
  });
  // One frame runs untimed, so that first-frame work stays out of the figure.
  world.frame(1 / 60.f);
  for (auto _ : state) world.frame(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(BM_FrameDispatch2000ObjectsThreeBehaviours)->Unit(benchmark::kMicrosecond);

void BM_Instantiate60ObjectTemplate(benchmark::State& state) {
  World world;
  world.loadSceneNow([](Scene&) {});
  Scene& s = world.scene();
  auto& tpl = s.createTemplate("Minion");
  std::vector<Transform*> parts{&tpl.transform()};
  for (int i = 1; i < 60; ++i) {
    // Builds a tree with up to three children per node: parts 1 to 3 hang under the root, 4 to 6
    // under part 1.
    auto& o = s.createObject("mixamorig:part" + std::to_string(i), parts[(i - 1) / 3]);
    // i / 2 is below i for every i here, so the target already exists: part 1 aims at the root,
    // part 59 at part 29.
    o.addComponent<Follower>().target = parts[i / 2];
    parts.push_back(&o.transform());
  }
  std::vector<GameObject*> made;
  for (auto _ : state) {
    made.push_back(&s.instantiate(tpl));
    // Clones are cleared in batches of 100 with the clock stopped, so the scene stays bounded and
    // their removal is not timed.
    if (made.size() == 100) {
      state.PauseTiming();
      for (auto* m : made) s.destroy(*m);
      world.frame(1 / 60.f);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate60ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf
