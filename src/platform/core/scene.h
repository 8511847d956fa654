// A scene owns its game objects and templates, finds them, instances
// templates and destroys objects at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace cf {

class World;

class Scene {
 public:
  Scene(World& world, int index);
  ~Scene();
  Scene(const Scene&) = delete;

  World& world() const { return *world_; }
  int index() const { return index_; }

  // A new object, live at once (awake and onEnable run as components are added)
  // unless the scene is still being built.
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // A new inactive template root; instance it with instantiate().
  GameObject& createTemplate(std::string name);

  // Deep copy of `original` with its components; handles that pointed inside the
  // original are remapped to the copy, handles pointing outside stay.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);

  // Deferred to the end of the frame (or `delaySeconds` of game time later).
  void destroy(GameObject& object, float delaySeconds = 0);
  void destroy(Component& component);

  // By name, or by path "A/B" from a root; active objects are preferred over
  // inactive ones of the same name. Templates are never found.
  GameObject* find(std::string_view nameOrPath) const;
  // A root object by name, active or not: for a name that nested objects
  // share (the 3D "Title" and the canvas panels' headings).
  GameObject* findRoot(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Transform* root : roots_)
      if (T* t = root->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // For a one-per-scene component that the scene puts on a root object (a
  // manager, the camera rig): the roots' own components are looked at before
  // the whole tree is walked. With one such component in the scene this finds
  // what findObjectOfType does, without the walk past everything before it.
  template <class T>
  T* findSingleton(bool includeInactive = false) const {
    for (Transform* root : roots_) {
      const GameObject& o = root->gameObject();
      if (o.destroyPending_ || (!includeInactive && !o.activeInHierarchy_)) continue;
      if (T* t = o.getComponent<T>()) return t;
    }
    return findObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* root : roots_)
      for (T* t : root->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Root transforms of the live scene, in creation order.
  const std::vector<Transform*>& roots() const { return roots_; }
  const std::vector<GameObject*>& templates() const { return templates_; }
  std::size_t objectCount() const { return objects_.size(); }

  // Engine side ------------------------------------------------------------
  // While building, lifecycle calls wait until finishBuilding() runs them in order.
  bool building() const { return building_; }
  void finishBuilding();
  // Runs deferred and due delayed destroys.
  void flushDestroys(double now);
  // Tears everything down at once (scene unload).
  void destroyAll();

  // Called by objects and components when their state changes.
  void onActiveChanged(GameObject& object);
  void onComponentAdded(Component& component);
  void onParentChanged(Transform& transform, Transform* oldParent);
  void refreshActive(GameObject& object);
  void refreshComponent(Component& component);

 private:
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& c);
  GameObject* findPath(std::string_view path, bool activeOnly) const;
  GameObject* findName(std::string_view name, bool activeOnly) const;
  GameObject& copyTree(const GameObject& original, Transform* parent,
                       std::vector<std::pair<const Object*, Object*>>& map, std::vector<Component*>& copies);

  World* world_;
  int index_;
  bool building_ = true;
  int deferLifecycle_ = 0;  // > 0 while an instance is being copied
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<GameObject*> templates_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct Delayed {
    Ref<GameObject> object;
    double at;
  };
  std::vector<Delayed> delayedDestroy_;
};

}  // namespace cf
