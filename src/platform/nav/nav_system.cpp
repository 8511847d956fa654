#include "platform/nav/nav_system.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"

namespace cf::nav {
namespace {

// Moved by something else if farther than this from where the agent put it.
constexpr float kMovedElsewhere = 1e-4f;
// Slower than this the agent does not turn its object.
constexpr float kTurnMinSpeed = 0.1f;

// Enabled, and every object up the chain active: true while the scene is still
// being built, when activeInHierarchy is not yet set.
bool willBeActive(const Component& c) {
  if (!c.enabled()) return false;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

Vec3 up(float height) { return Vec3(0, height, 0); }

}  // namespace

NavSystem::NavSystem(const NavSystemSettings& settings) : settings_(settings) {}

NavSystem::~NavSystem() { clear(); }

NavGeometry NavSystem::collect(const Scene& scene) {
  NavGeometry g;
  for (const NavSurface* s : scene.findObjectsOfType<NavSurface>(true))
    if (willBeActive(*s)) g.addGroundBox(s->worldBox());
  for (const NavObstacle* o : scene.findObjectsOfType<NavObstacle>(true))
    if (willBeActive(*o)) g.addObstacle(o->worldBox());
  return g;
}

void NavSystem::clear() {
  settle();
  for (auto& ref : agents_)
    if (NavMeshAgent* a = ref.get()) a->link().reset();
  crowd_.reset();
  mesh_.reset();
}

bool NavSystem::build(const NavGeometry& geometry) {
  clear();
  ++builds_;
  Built built;
  built.mesh = NavMesh::build(geometry, settings_.build, &built.error);
  if (built.mesh) builtFrom_ = geometry;
  adopt(std::move(built));
  return mesh_ != nullptr;
}

void NavSystem::buildInBackground(const NavGeometry& geometry) {
  clear();
  ++builds_;
  builtFrom_ = geometry;
  pending_ = std::async(std::launch::async, [geometry, settings = settings_] {
    Built built;
    built.mesh = NavMesh::build(geometry, settings.build, &built.error);
    if (built.mesh) built.crowd = std::make_unique<Crowd>(*built.mesh, settings.crowd);
    return built;
  });
}

void NavSystem::settle() {
  if (pending_.valid()) adopt(pending_.get());
}

void NavSystem::adopt(Built built) {
  lastError_ = std::move(built.error);
  mesh_ = std::move(built.mesh);
  if (!mesh_) {
    builtFrom_ = {};
    std::fprintf(stderr, "nav: %s\n", lastError_.c_str());
    return;
  }
  crowd_ = built.crowd ? std::move(built.crowd) : std::make_unique<Crowd>(*mesh_, settings_.crowd);
  placeAgents();
}

void NavSystem::startCrowd() {
  crowd_ = std::make_unique<Crowd>(*mesh_, settings_.crowd);
  placeAgents();
}

void NavSystem::placeAgents() {
  for (auto& ref : agents_)
    if (NavMeshAgent* a = ref.get()) a->link().reset();
  for (auto& ref : agents_)
    if (NavMeshAgent* a = ref.get()) place(*a);
}

// Every level loads the game scene again: the same layout takes the mesh
// kept from the last time instead of building it again.
void NavSystem::prepare(const NavGeometry& geometry) {
  if (geometry.empty() || (spare_ && geometry == spareFrom_)) return;
  if (pending_.valid() && geometry == builtFrom_) return;
  buildInBackground(geometry);
}

void NavSystem::sceneLoaded(Scene& scene) {
  const NavGeometry geometry = collect(scene);
  if (pending_.valid() && geometry == builtFrom_) {  // prepared while the scene was built
    spare_.reset();
    return;
  }
  clear();
  if (geometry.empty()) return;  // the spare waits for a scene that has ground
  if (spare_ && geometry == spareFrom_) {
    mesh_ = std::move(spare_);
    builtFrom_ = std::move(spareFrom_);
    startCrowd();
    return;
  }
  spare_.reset();
  buildInBackground(geometry);
}

void NavSystem::sceneUnloading(Scene& scene) {
  settle();
  crowd_.reset();
  if (mesh_) {
    spare_ = std::move(mesh_);
    spareFrom_ = std::move(builtFrom_);
  }
  clear();
  agents_.clear();
}

void NavSystem::join(NavMeshAgent& agent) {
  settle();
  bool known = false;
  for (auto& ref : agents_) known = known || ref.get() == &agent;
  if (!known) agents_.emplace_back(agent);
  if (crowd_ && !agent.link().id) place(agent);
}

void NavSystem::leave(NavMeshAgent& agent) {
  settle();
  if (crowd_) crowd_->remove(agent.link().id);
  agent.link().reset();
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &agent; });
}

void NavSystem::place(NavMeshAgent& agent) {
  const Vec3 at = agent.transform().position() - up(agent.baseOffset);
  agent.link().reset();
  agent.link().id = crowd_->add(at, agent.params());
  if (!agent.link().id)
    std::fprintf(stderr, "nav: agent on '%s' is not near the navigation mesh (%.2f, %.2f, %.2f)%s\n",
                 agent.gameObject().name().c_str(), at.x, at.y, at.z,
                 crowd_->agentCount() >= crowd_->settings().maxAgents ? " or the crowd is full" : "");
  else
    crowd_->setStopped(agent.link().id, agent.isStopped());
}

// Before the step: the settings, and the object's position where the game moved it.
void NavSystem::pullAgent(NavMeshAgent& agent) {
  const AgentId id = agent.link().id;
  crowd_->setParams(id, agent.params());
  const Vec3 object = agent.transform().position();
  const bool movedElsewhere =
      !agent.link().wrote || glm::distance(object, agent.link().written) > kMovedElsewhere;
  if (!agent.updatePosition || movedElsewhere) crowd_->follow(id, object - up(agent.baseOffset));
}

// After the step: the agent's position and heading onto the object.
void NavSystem::pushObject(NavMeshAgent& agent, float dt) {
  const AgentId id = agent.link().id;
  Transform& t = agent.transform();
  if (agent.updatePosition) {
    const Vec3 p = crowd_->position(id) + up(agent.baseOffset);
    t.setPosition(p);
    agent.link().written = p;
    agent.link().wrote = true;
  }
  if (agent.updateRotation) {
    const Vec3 v = crowd_->velocity(id);
    const Vec3 flat(v.x, 0, v.z);
    if (glm::length(flat) > kTurnMinSpeed)
      t.setRotation(rotateTowards(t.rotation(), lookRotation(glm::normalize(flat)), agent.angularSpeed * dt));
  }
}

void NavSystem::update(float dt) {
  settle();
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
  if (!crowd_ || !(dt > 0)) return;
  // 1. Settings and game-made moves into the crowd.
  for (auto& ref : agents_)
    if (ref->link().id) pullAgent(*ref);
  // 2. Plan, steer, avoid, integrate.
  crowd_->update(dt);
  // 3. Results onto the objects.
  for (auto& ref : agents_)
    if (ref->link().id) pushObject(*ref, dt);
}

}  // namespace cf::nav
