/*
 * Turns a world's live components into one Frame of environment state and draw lists. Components
 * join and leave lists kept by kind; update steps the particles, while render records the trails
 * and then, if frames are wanted and a scene is loaded, builds the frame. The environment is
 * filled first because shadow fitting, trail ribbons and contributors read the camera stored in
 * the frame. The member frame is reused, so whatever a build does not assign carries over from the
 * last one.
 */
#include "platform/render/render_system.h"

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/tube_mesh.h"

namespace cf::render {

RenderSystem::RenderSystem(World& world, RenderOptions options)
    : world_(world), options_(options) {}

RenderSystem::~RenderSystem() {
  // leaveRenderSystem calls through the system pointer in a component's registration, so
  // components that outlive this object must not keep that pointer.
  meshes_.detachAll();
  tubes_.detachAll();
  trails_.detachAll();
  particles_.detachAll();
  lights_.detachAll();
  ambients_.detachAll();
  grounds_.detachAll();
  cameras_.detachAll();
}

Camera* RenderSystem::mainCamera() const {
  const auto& cams = cameras_.items();
  for (Camera* c : cams)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

void RenderSystem::add(ParticleSystem& c) {
  // The counter only goes up, so a system that leaves and joins again gets a new seed. The product
  // wraps modulo 2^64.
  particles_.add(c, *this);
  // Each system gets its own stream, in the order systems first go live, so
  // effects repeat run to run without drawing on the game's random source.
  c.reseed(nextParticleSeed_++ * 0x9E3779B97F4A7C15ull);
}

void RenderSystem::beginFrame() { frame_.overlay.clear(); }

void RenderSystem::update(float dt) {
  // Index loop: a system may not join or leave while simulating, but stay safe.
  const auto& list = particles_.items();
  for (size_t i = 0; i < list.size(); ++i) list[i]->simulate(dt);
}

void RenderSystem::render() {
  const float now = world_.time().time;
  // Recorded before the build, so each ribbon reaches the object's position in this frame, and
  // recorded even when no frames are built.
  for (TrailRenderer* t : trails_.items()) t->record(now);
  if (options_.buildFrames && world_.hasScene()) buildFrame(frame_);
}

void RenderSystem::sceneUnloading(Scene&) {
  if (auto* settings = world_.tryService<RenderSettings>()) settings->reset();
}

void RenderSystem::buildFrame(Frame& out) {
  // 1. Camera and environment.
  const Camera* camera = mainCamera();
  out.hasCamera = camera != nullptr;
  out.time = static_cast<float>(world_.time().unscaledTime);
  out.camera = camera ? camera->view() : CameraView{};
  out.background = camera ? camera->backgroundColor : Color::black();
  const RenderSettings defaults;
  const RenderSettings* settings = world_.tryService<RenderSettings>();
  if (!settings) settings = &defaults;
  const bool sky = camera && camera->clearMode == ClearMode::Sky && settings->skybox &&
                   settings->skybox->shading == Shading::Sky;
  out.clearMode = sky ? ClearMode::Sky : ClearMode::SolidColor;
  // Left as it was when the sky is not drawn, so check clearMode before reading it.
  if (sky) out.sky = settings->skybox->sky;
  out.fog = {settings->fog, settings->fogColor, settings->fogStartDistance,
             settings->fogEndDistance};
  out.ambient = {settings->ambientLight, settings->ambientGroundLight};
  if (!ambients_.items().empty()) out.ambient = {ambients_.items().front()->sky, ambients_.items().front()->ground};
  out.ground = grounds_.items().empty() ? GroundState{} : grounds_.items().front()->look;
  // Cleared first, or a light that has left would go on shining in the reused frame.
  out.light = {};
  if (!lights_.items().empty()) {
    const Light& light = *lights_.items().front();
    out.light = {light.transform().forward(), light.color, light.intensity};
  }
  out.shadow = {};
  if (settings->shadows && out.light.intensity > 0 && camera) {
    // casterReach keeps its default of 120 units. The direction needs no normalising, as fitShadow
    // does that.
    const ShadowFitSettings fit{.distance = settings->shadowDistance, .mapSize = settings->shadowMapSize};
    const ShadowFit f = fitShadow(out.camera, out.light.direction, fit);
    out.shadow = {true, f.lightViewProjection, f.texelSize, fit.mapSize, settings->shadowStrength, fit.distance};
  }

  // 2. Everything in view.
  builder_.begin(out.camera, out.draws);
  for (MeshRenderer* r : meshes_.items()) {
    builder_.addMesh(r->mesh(), r->transform().localToWorld(), *r->sharedMaterial());
  }
  GeometryBuffer& geometry = builder_.geometry();
  for (TubeRenderer* t : tubes_.items()) {
    const Material& m = *t->sharedMaterial();
    // Taken before appending, since it marks where this tube's indices start: with 300 already in
    // the buffer and 72 added, the draw starts at 300 and counts 72.
    const auto first = static_cast<uint32_t>(geometry.indices.size());
    const size_t n = appendTube(t->points(), t->radius, m.color, t->sides, geometry);
    // Any shading other than Unlit is drawn as Lit.
    builder_.addGeometry(first, static_cast<uint32_t>(n),
                         m.shading == Shading::Unlit ? Shading::Unlit : Shading::Lit,
                         m.transparent());
  }
  const float now = world_.time().time;
  for (TrailRenderer* t : trails_.items()) {
    const auto first = static_cast<uint32_t>(geometry.indices.size());
    const size_t n =
        t->sim().buildRibbon(out.camera.position, now, geometry, t->sharedMaterial()->color);
    builder_.addGeometry(first, static_cast<uint32_t>(n), Shading::Unlit, true);
  }
  for (const Contributor& contribute : contributors_) contribute(builder_, out);
  for (ParticleSystem* p : particles_.items()) {
    const ParticleSim& sim = p->sim();
    const Mat4 emitter = p->transform().localToWorld();
    for (const Particle& particle : sim.particles()) {
      builder_.addBillboard({sim.worldPosition(particle, emitter), sim.sizeOf(particle),
                             sim.colorOf(particle), static_cast<float>(sim.settings().look),
                             sim.spinOf(particle)});
    }
  }
  builder_.finish();
}

// Safe to repeat: a second call returns the existing system and ignores the options passed.
RenderSystem& install(World& world, RenderOptions options) {
  if (!world.tryService<RenderSettings>()) world.emplaceService<RenderSettings>();
  if (auto* existing = world.tryService<RenderSystem>()) return *existing;
  return world.emplaceService<RenderSystem>(world, options);
}

}  // namespace cf::render
