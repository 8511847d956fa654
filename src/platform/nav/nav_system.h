// The navigation service: builds the mesh when a scene with walkable ground
// (NavSurface) starts, keeps one crowd on it and steps it every frame in the
// update phase, after the behaviours' updates and before the animators.
// Register once: world.emplaceService<cf::nav::NavSystem>().
//
// A scene's mesh is built on a worker thread while the scene comes to life;
// the first call that needs the mesh or the crowd waits for it. Nothing else
// runs on the worker, and the mesh is the same as a build in place.
#pragma once

#include <future>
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
  // Called by a scene builder once the scene's walkable ground and obstacles
  // are in place: the mesh is started on the worker while the rest is built.
  // When the scene is loaded, its geometry is collected again; the early build
  // is kept only if it is the same.
  void prepare(const NavGeometry& geometry);
  // How many meshes were built; a scene loaded again with the same layout reuses its mesh.
  int buildCount() const { return builds_; }
  // Geometry of the scene's enabled NavSurface and NavObstacle components on
  // objects that are (or, while the scene is being built, will be) active.
  static NavGeometry collect(const Scene& scene);
  // Drops mesh and crowd; agents stay enabled but off the mesh.
  void clear();

  // These wait for a mesh still being built.
  const NavMesh* mesh() {
    settle();
    return mesh_.get();
  }
  Crowd* crowd() {
    settle();
    return crowd_.get();
  }
  const std::string& lastError() {
    settle();
    return lastError_;
  }

  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;
  void update(float dt) override;

  // Called by NavMeshAgent as it is enabled and disabled.
  void join(NavMeshAgent& agent);
  void leave(NavMeshAgent& agent);

 private:
  // A mesh and a crowd on it, made on the worker.
  struct Built {
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<Crowd> crowd;
    std::string error;
  };
  // Starts building `geometry`'s mesh on the worker.
  void buildInBackground(const NavGeometry& geometry);
  // Takes the worker's mesh and crowd once they are done; nothing if none is pending.
  void settle();
  void adopt(Built built);
  void place(NavMeshAgent& agent);
  void pullAgent(NavMeshAgent& agent);
  void pushObject(NavMeshAgent& agent, float dt);
  // A fresh crowd on the present mesh; enabled agents join it.
  void startCrowd();
  // The new crowd takes the enabled agents where their objects stand.
  void placeAgents();

  NavSystemSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  NavGeometry builtFrom_;  // the layout mesh_ was built from
  std::unique_ptr<NavMesh> spare_;  // the last scene's mesh, for a scene of the same layout
  NavGeometry spareFrom_;
  int builds_ = 0;
  std::unique_ptr<Crowd> crowd_;  // after the meshes: destroyed first, it points into one
  std::future<Built> pending_;    // a mesh being built on the worker
  std::vector<Ref<NavMeshAgent>> agents_;
  std::string lastError_;
};

}  // namespace cf::nav
