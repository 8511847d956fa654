// The navigation service: builds the mesh when a scene with walkable ground
// (NavSurface) starts, keeps one crowd on it and steps it every frame in the
// update phase, after the behaviours' updates and before the animators.
// Register once: world.emplaceService<cf::nav::NavSystem>().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/system.h"
#include "platform/nav/crowd.h"
#include "platform/nav/nav_mesh.h"

namespace cf::nav {

class NavMeshAgent;

struct NavSystemSettings {
  NavBuildSettings build;
  CrowdSettings crowd;
};

class NavSystem : public System {
 public:
  explicit NavSystem(const NavSystemSettings& settings = {});
  ~NavSystem() override;

  NavSystemSettings& settings() { return settings_; }

  // Replaces the mesh and crowd; enabled agents join the new crowd where their
  // objects stand. On failure there is no mesh, lastError() says why (also on stderr).
  bool build(const NavGeometry& geometry);
  // Geometry of the scene's enabled NavSurface and NavObstacle components on
  // objects that are (or, while the scene is being built, will be) active.
  static NavGeometry collect(const Scene& scene);
  // Drops mesh and crowd; agents stay enabled but off the mesh.
  void clear();

  const NavMesh* mesh() const { return mesh_.get(); }
  Crowd* crowd() { return crowd_.get(); }
  const Crowd* crowd() const { return crowd_.get(); }
  const std::string& lastError() const { return lastError_; }

  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;
  void update(float dt) override;

  // Called by NavMeshAgent as it is enabled and disabled.
  void join(NavMeshAgent& agent);
  void leave(NavMeshAgent& agent);

 private:
  void place(NavMeshAgent& agent);
  void pullAgent(NavMeshAgent& agent);
  void pushObject(NavMeshAgent& agent, float dt);

  NavSystemSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;  // after mesh_: destroyed first, it points into the mesh
  std::vector<Ref<NavMeshAgent>> agents_;
  std::string lastError_;
};

}  // namespace cf::nav
