/*
 * Owns the objects of a scene and decides when their components get awake, onEnable, onDisable and
 * onDestroy. Creation, copying, parenting and activation all lead to refreshActive, which works
 * out activity from parent to child and hands each component to refreshComponent. Destruction is
 * marked at once but carried out in flushDestroys, so pointers stay usable for the rest of the
 * frame. Lifecycle calls are held back while the scene is building or an instance is being copied.
 * Templates sit outside the root list, which keeps them inactive and out of searches.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace cf {

namespace {

// Points handles that referred inside a copied tree at the copy.
class RefRemapper : public FieldVisitor {
 public:
  explicit RefRemapper(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  // Handles to objects outside the copied tree, and empty ones, have no entry in the map and stay
  // as they are.
  void visitRef(const char*, RefBase& ref) override {
    if (auto it = map_.find(ref.object()); it != map_.end()) ref.rebind(it->second);
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};

}  // namespace

Scene::Scene(World& world, int index) : world_(&world), index_(index) {}

Scene::~Scene() { destroyAll(); }

GameObject& Scene::createObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  // The object remembers its index in objects_ so that destroyNow can remove it without a search;
  // whatever moves an object there must update this.
  ref.sceneSlot_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    ref.transform_->parent_ = parent;
    parent->children_.push_back(ref.transform_);
  } else {
    roots_.push_back(ref.transform_);
  }
  ref.activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
  return ref;
}

GameObject& Scene::createTemplate(std::string name) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  ref.sceneSlot_ = objects_.size();
  ref.templateRoot_ = true;
  // Being inactive keeps the components of a template from waking; only its copies come to life.
  ref.activeInHierarchy_ = false;
  objects_.push_back(std::move(obj));
  templates_.push_back(&ref);
  return ref;
}

GameObject& Scene::copyTree(const GameObject& original, Transform* parent,
                            std::vector<std::pair<const Object*, Object*>>& map, std::vector<Component*>& copies) {
  GameObject& copy = createObject(original.name(), parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  // Starts inactive whatever the parent is, until refreshActive works out the real state once the
  // tree is complete.
  copy.activeInHierarchy_ = false;
  Transform& t = *copy.transform_;
  t.localPosition_ = original.transform_->localPosition_;
  t.localRotation_ = original.transform_->localRotation_;
  t.localScale_ = original.transform_->localScale_;
  t.dirty_ = true;
  map.emplace_back(&original, &copy);
  map.emplace_back(original.transform_, copy.transform_);
  // Slot 0 is the transform, which createObject has already made and whose values are copied
  // above.
  for (std::size_t i = 1; i < original.components_.size(); ++i) {
    const Component& c = *original.components_[i];
    if (c.destroyPending_) continue;
    Component& cc = copy.attach(c.clone());
    map.emplace_back(&c, &cc);
    copies.push_back(&cc);
  }
  for (Transform* child : original.transform_->children_)
    if (!child->gameObject().destroyPending_) copyTree(child->gameObject(), copy.transform_, map, copies);
  return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
  // 1. Copy the tree with lifecycle calls held back.
  ++deferLifecycle_;
  std::vector<std::pair<const Object*, Object*>> pairs;
  std::vector<Component*> copies;  // the copied components, transforms aside, in tree order
  GameObject& copy = copyTree(original, parent, pairs, copies);
  // 2. Remap handles that pointed inside the original.
  std::unordered_map<const Object*, Object*> map(pairs.begin(), pairs.end());
  RefRemapper remap(map);
  // Remapping waits for the whole tree, since a handle may point at a sibling copied later, and
  // comes before awake so that components never see handles into the original.
  for (Component* c : copies) c->fields(remap);
  // Must drop before refreshActive, or refreshComponent would return early and nothing would wake.
  --deferLifecycle_;
  // 3. Bring the copy to life (awake, onEnable) as one piece.
  refreshActive(copy);
  return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  // Holds the count above zero through the inner call, whose refreshActive then sets only the
  // activity flags. The second refreshActive below makes the lifecycle calls, so awake already
  // sees the final position.
  ++deferLifecycle_;
  GameObject& copy = instantiate(original, parent);
  --deferLifecycle_;
  copy.transform().setPositionAndRotation(position, rotation);
  refreshActive(copy);
  return copy;
}

void Scene::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyPending_) return;
  if (delaySeconds > 0) {
    // The object isn't marked yet, so it can still be destroyed sooner. With a game time of 12 and
    // a delay of 0.5 it falls due at 12.5.
    delayedDestroy_.push_back({Ref<GameObject>(object), world_->time().time + static_cast<double>(delaySeconds)});
    return;
  }
  // Marking the whole subtree makes a later destroy of a child return early, as it goes with this
  // object.
  object.visitAll([](const GameObject& o) { const_cast<GameObject&>(o).destroyPending_ = true; });
  pendingDestroy_.emplace_back(object);
}

void Scene::destroy(Component& component) {
  assert(&component != &component.transform() && "a transform goes with its object");
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  // The pending flag makes the component count as not live, so onDisable runs now while onDestroy
  // waits for the flush.
  refreshComponent(component);
  pendingComponentDestroy_.emplace_back(component);
}

GameObject* Scene::findName(std::string_view name, bool activeOnly) const {
  GameObject* found = nullptr;
  for (Transform* root : roots_) {
    root->gameObject().visit(!activeOnly, [&](const GameObject& o) {
      if (o.name() == name) found = const_cast<GameObject*>(&o);
      // Returning false ends the walk, so the first match wins.
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

GameObject* Scene::findPath(std::string_view path, bool activeOnly) const {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return findName(path, activeOnly);
  // The first name may match at any depth, and activeOnly filters only this step. "A/B/C" looks up
  // "A" here and leaves "B/C" to its transform.
  GameObject* first = findName(path.substr(0, slash), activeOnly);
  if (!first) return nullptr;
  Transform* t = first->transform().find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  // The whole path is tried on active objects before inactive ones are considered.
  if (GameObject* o = findPath(nameOrPath, true)) return o;
  return findPath(nameOrPath, false);
}

GameObject* Scene::findRoot(std::string_view name) const {
  for (Transform* root : roots_) {
    GameObject& o = root->gameObject();
    if (!o.destroyPending_ && o.name() == name) return &o;
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Transform* root : roots_)
    root->gameObject().visit(false, [&](const GameObject& o) {
      if (!o.destroyPending_ && o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
      return true;
    });
  return out;
}

void Scene::finishBuilding() {
  // Has to be cleared first, because refreshComponent does nothing while building.
  building_ = false;
  // Goes by index because awake may create new roots, which are then visited too.
  for (std::size_t i = 0; i < roots_.size(); ++i) refreshActive(roots_[i]->gameObject());
}

void Scene::onComponentAdded(Component& component) { refreshComponent(component); }

void Scene::refreshComponent(Component& c) {
  if (building_ || deferLifecycle_ > 0 || !c.owner_) return;
  if (&c == c.owner_->transform_) return;
  GameObject& obj = *c.owner_;
  if (obj.activeInHierarchy_ && !c.awoken_ && !c.destroyPending_) {
    // Set before the call so that a refresh triggered inside awake can't run it a second time.
    c.awoken_ = true;
    c.awake();
  }
  // Worked out after awake, which may have disabled the component or its object.
  const bool shouldLive = obj.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyPending_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    c.onEnable();
    // Start is queued on each enabling until it has run once.
    if (!c.started_) world_->queueStart(c);
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Scene::refreshActive(GameObject& obj) {
  Transform* parent = obj.transform_->parent_;
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : !obj.templateRoot_;
  const bool wasActive = obj.activeInHierarchy_;
  // An object that is itself active stays inactive under an inactive parent, so children must be
  // refreshed after it.
  obj.activeInHierarchy_ = obj.activeSelf_ && parentActive;
  if (wasActive && !obj.activeInHierarchy_ && !building_)
    for (auto& c : obj.components_)
      if (auto* b = componentAs<Behaviour>(c.get())) world_->routines().stopAll(*b);
  // Components may add children or destroy things in their callbacks: iterate by index.
  for (std::size_t i = 1; i < obj.components_.size(); ++i) refreshComponent(*obj.components_[i]);
  for (std::size_t i = 0; i < obj.transform_->children_.size(); ++i)
    refreshActive(obj.transform_->children_[i]->gameObject());
}

void Scene::onParentChanged(Transform& t, Transform* oldParent) {
  GameObject& obj = t.gameObject();
  if (!obj.templateRoot_) {
    // Only moves to or from the top level touch the root list; going from one parent to another
    // leaves it alone.
    if (!oldParent) std::erase(roots_, &t);
    if (!t.parent_) roots_.push_back(&t);
  }
  refreshActive(obj);
}

void Scene::destroyComponentNow(Component& c) {
  GameObject& obj = *c.owner_;
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
  // Comes after onDestroy so that routines started there are stopped as well.
  if (auto* b = componentAs<Behaviour>(&c)) world_->routines().stopAll(*b);
  world_->forget(c);
  // Looked up only now, since the callbacks may have shifted its index. Erasing it frees the
  // component.
  auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != obj.components_.end()) obj.components_.erase(it);
}

void Scene::destroyNow(GameObject& obj) {
  // 1. Disable the whole subtree while it is still in place.
  obj.activeSelf_ = false;
  obj.destroyPending_ = true;
  refreshActive(obj);
  // 2. onDestroy, children first, and forget every component.
  std::vector<GameObject*> subtree;
  obj.visitAll([&](const GameObject& o) { subtree.push_back(const_cast<GameObject*>(&o)); });
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    for (std::size_t i = 1; i < (*it)->components_.size(); ++i) {
      Component& c = *(*it)->components_[i];
      if (c.awoken_) c.onDestroy();
      if (auto* b = componentAs<Behaviour>(&c)) world_->routines().stopAll(*b);
      world_->forget(c);
    }
  // 3. Unlink from the hierarchy.
  Transform& t = *obj.transform_;
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else if (obj.templateRoot_)
    std::erase(templates_, &obj);
  else
    std::erase(roots_, &t);
  t.parent_ = nullptr;
  // 4. Free, children first so no transform outlives its parent's links.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_->children_.clear();
    const std::size_t slot = o->sceneSlot_;
    // Swap and pop: with five objects and slot 1, the last moves from 4 to 1 and has its slot set
    // to 1, then the old one is freed at the end. If the slot is already last, the swap changes
    // nothing.
    std::swap(objects_[slot], objects_.back());
    objects_[slot]->sceneSlot_ = slot;
    objects_.pop_back();
  }
}

void Scene::flushDestroys(double now) {
  for (auto& d : delayedDestroy_)
    if (d.object && d.at <= now + 1e-9) destroy(*d.object);
  // Also drops entries whose object was destroyed some other way before its time came.
  std::erase_if(delayedDestroy_, [&](const Delayed& d) { return !d.object || d.object->destroyPending_; });
  // Destroy callbacks may destroy more; keep going until nothing is left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // The queue is moved out because callbacks may add to the member while this batch runs.
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& c : components)
      if (c) destroyComponentNow(*c);
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // A handle reads as empty if its object already went with a parent in this batch.
    for (auto& o : objects)
      if (o) destroyNow(*o);
  }
}

// Each destroyNow unlinks its object, so the lists shrink until they are empty. The back is read
// afresh each round because callbacks may add objects.
void Scene::destroyAll() {
  while (!roots_.empty()) destroyNow(roots_.back()->gameObject());
  while (!templates_.empty()) destroyNow(*templates_.back());
  // Whatever the callbacks queued is already gone, so the leftover handles are just dropped.
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  delayedDestroy_.clear();
}

}  // namespace cf
