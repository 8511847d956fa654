// The render layer's world service: keeps the live renderers, steps
// particles on scaled time (update phase), records trails and builds the
// frame (render phase). The window's GL renderer draws frame() after the
// world's frame; headless, nothing draws it.
#pragma once

#include <functional>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/render/ambient_light.h"
#include "platform/render/camera.h"
#include "platform/render/frame.h"
#include "platform/render/ground_look.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/registration.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture_store.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/tube_renderer.h"

namespace cf::render {

struct RenderOptions {
  // Build a frame in every render phase. Off for headless runs that draw
  // nothing; buildFrame() still works on demand.
  bool buildFrames = true;
};

class RenderSystem : public System {
 public:
  RenderSystem(World& world, RenderOptions options = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;

  RenderOptions& options() { return options_; }
  TextureStore& textures() { return textures_; }
  const TextureStore& textures() const { return textures_; }

  // The last frame built, and its 2D layer, which is emptied at the start
  // of each frame for the UI to fill during the frame.
  Frame& frame() { return frame_; }
  const Frame& frame() const { return frame_; }
  Layer2D& overlay() { return frame_.overlay; }

  // Builds the 3D part of `out` from the live scene (camera, settings,
  // renderers, ropes, trails, particles); leaves out.overlay alone.
  void buildFrame(Frame& out);

  // Something else that draws into every frame (the physics ropes): called
  // during buildFrame with the frame's camera already set.
  using Contributor = std::function<void(DrawListBuilder& builder, const Frame& frame)>;
  void addContributor(Contributor contributor) { contributors_.push_back(std::move(contributor)); }

  void beginFrame() override;
  void update(float dt) override;
  void render() override;
  void sceneUnloading(Scene& scene) override;

  // Membership, managed by the components themselves.
  void add(MeshRenderer& c) { meshes_.add(c, *this); }
  void add(TubeRenderer& c) { tubes_.add(c, *this); }
  void add(TrailRenderer& c) { trails_.add(c, *this); }
  void add(ParticleSystem& c);
  void add(Light& c) { lights_.add(c, *this); }
  void add(AmbientLight& c) { ambients_.add(c, *this); }
  void add(GroundLook& c) { grounds_.add(c, *this); }
  void add(Camera& c) { cameras_.add(c, *this); }
  void remove(MeshRenderer& c) { meshes_.remove(c); }
  void remove(TubeRenderer& c) { tubes_.remove(c); }
  void remove(TrailRenderer& c) { trails_.remove(c); }
  void remove(ParticleSystem& c) { particles_.remove(c); }
  void remove(Light& c) { lights_.remove(c); }
  void remove(AmbientLight& c) { ambients_.remove(c); }
  void remove(GroundLook& c) { grounds_.remove(c); }
  void remove(Camera& c) { cameras_.remove(c); }

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_.items(); }
  // The live camera tagged "MainCamera", else any live camera, else null.
  Camera* mainCamera() const;

 private:
  World& world_;
  RenderOptions options_;
  TextureStore textures_;
  Frame frame_;
  DrawListBuilder builder_;
  ComponentList<MeshRenderer> meshes_;
  ComponentList<TubeRenderer> tubes_;
  ComponentList<TrailRenderer> trails_;
  ComponentList<ParticleSystem> particles_;
  ComponentList<Light> lights_;
  ComponentList<AmbientLight> ambients_;
  ComponentList<GroundLook> grounds_;
  ComponentList<Camera> cameras_;
  std::vector<Contributor> contributors_;
  std::uint64_t nextParticleSeed_ = 1;
};

// Adds RenderSettings and RenderSystem to the world; returns the system.
RenderSystem& install(World& world, RenderOptions options = {});

// Called by the components from onEnable, onDisable and their destructors.
template <class T>
void joinRenderSystem(T& c) {
  if (RegistrationAccess::of(c).system || !c.hasOwner()) return;
  if (auto* rs = c.world().template tryService<RenderSystem>()) rs->add(c);
}
template <class T>
void leaveRenderSystem(T& c) {
  if (RenderSystem* rs = RegistrationAccess::of(c).system) rs->remove(c);
}

}  // namespace cf::render
