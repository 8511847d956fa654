// CPU cost of building one frame's draw list: a crowd of 100 characters of
// 15 parts each (capsules, spheres, a box) plus a HUD of 50 quads.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace cf::render {
namespace {

constexpr int kCharacters = 100;
constexpr int kParts = 15;
constexpr int kHudQuads = 50;

// A camera, a sun, a ground and the crowd, each character a root with its
// parts as children (as rag-doll bones are).
void buildCrowdScene(Scene& s, std::vector<Transform*>* roots) {
  GameObject& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  // Far enough back to see the whole crowd, so nothing is culled.
  cam.transform().setPosition({0, 30, -95});
  cam.transform().setEulerAngles({20, 0, 0});
  cam.addComponent<Camera>();
  s.createObject("Sun").addComponent<Light>();
  GameObject& ground = s.createObject("Ground");
  ground.transform().setLocalScale(Vec3(10, 1, 10));
  ground.addComponent<MeshRenderer>(Primitive::Plane, Color(0.4f, 0.6f, 0.3f, 1));
  for (int c = 0; c < kCharacters; ++c) {
    GameObject& root = s.createObject("Minion");
    root.transform().setPosition({(c % 10) * 4.0f - 18, 0, (c / 10) * 5.0f - 40});
    if (roots) roots->push_back(&root.transform());
    for (int p = 0; p < kParts; ++p) {
      GameObject& part = s.createObject("mixamorig:Part", &root.transform());
      part.transform().setLocalPosition({(p % 3) * 0.3f - 0.3f, p * 0.12f, 0});
      const Primitive shape = p < 10 ? Primitive::Capsule : p < 14 ? Primitive::Sphere : Primitive::Box;
      part.transform().setLocalScale(Vec3(0.25f));
      part.addComponent<MeshRenderer>(shape, Color(0.5f, 0.5f, 0.5f, 1));
    }
  }
}

void addHud(Layer2D& layer) {
  for (int i = 0; i < kHudQuads; ++i) {
    const float x = static_cast<float>(i % 10) * 50, y = static_cast<float>(i / 10) * 60;
    layer.addRect({{x, y}, {x + 40, y + 40}}, Color(1, 1, 1, 0.8f),
                  i % 2 ? SpriteShape::RoundedRect : SpriteShape::Solid, 8);
  }
}

struct CrowdFixture {
  World world;
  RenderSystem* system;
  std::vector<Transform*> roots;
  Frame frame;
  CrowdFixture() {
    system = &install(world, {.buildFrames = false});
    world.loadSceneNow([this](Scene& s) { buildCrowdScene(s, &roots); });
    world.frame(1.0f / 60);
  }
};

// Transforms unchanged since the last frame (their world matrices are cached).
void BM_FrameDrawListStillCrowd(benchmark::State& state) {
  CrowdFixture f;
  for (auto _ : state) {
    f.frame.overlay.clear();
    f.system->buildFrame(f.frame);
    addHud(f.frame.overlay);
    benchmark::DoNotOptimize(f.frame.draws.instances.data());
  }
  state.counters["batches"] = static_cast<double>(f.frame.draws.batches.size());
  state.counters["instances"] = static_cast<double>(f.frame.draws.instances.size());
}
BENCHMARK(BM_FrameDrawListStillCrowd)->Unit(benchmark::kMicrosecond);

// Every character moved this frame, so every part's world matrix is rebuilt.
void BM_FrameDrawListMovingCrowd(benchmark::State& state) {
  CrowdFixture f;
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (Transform* r : f.roots) r->setPosition(r->position() + Vec3(0, 0, t > 1 ? -0.01f : 0.01f));
    f.frame.overlay.clear();
    f.system->buildFrame(f.frame);
    addHud(f.frame.overlay);
    benchmark::DoNotOptimize(f.frame.draws.instances.data());
  }
}
BENCHMARK(BM_FrameDrawListMovingCrowd)->Unit(benchmark::kMicrosecond);

// The batching builder alone, fed 1,500 parts.
void BM_DrawListBuilderOnly(benchmark::State& state) {
  const MeshRef meshes[] = {stockMesh(Primitive::Capsule), stockMesh(Primitive::Sphere),
                            stockMesh(Primitive::Box)};
  std::vector<Mat4> models;
  for (int i = 0; i < kCharacters * kParts; ++i) {
    models.push_back(glm::translate(Mat4(1), Vec3((i % 40) * 0.5f - 10, (i / 40) * 0.2f - 3, 30)));
  }
  Material m;
  DrawListBuilder builder;
  DrawList list;
  for (auto _ : state) {
    builder.begin(CameraView{}, list);
    for (int i = 0; i < kCharacters * kParts; ++i) {
      const int p = i % kParts;
      builder.addMesh(meshes[p < 10 ? 0 : p < 14 ? 1 : 2], models[i], m);
    }
    builder.finish();
    benchmark::DoNotOptimize(list.instances.data());
  }
}
BENCHMARK(BM_DrawListBuilderOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf::render
