// A node of the scene: name, tag, layer, active flag, one transform, children
// (through the transform) and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace cf {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // Part of a template tree kept by the scene, not of the live scene.
  bool isTemplate() const;
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // Attaches a component made elsewhere (a copy from a template).
  Component& attach(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    getComponents(out);
    return out;
  }
  // The same into `out` (emptied first), for a list kept from frame to frame.
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    out.clear();
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const GameObject& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits this object and its descendants depth first while `fn` returns true.
  // Objects being destroyed this frame are skipped with their subtrees.
  template <class Fn>
  bool visit(bool includeInactive, Fn&& fn) const {
    if (destroyPending_) return true;
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_->children())
      if (!child->gameObject().visit(includeInactive, fn)) return false;
    return true;
  }
  // Every object of the subtree, this one first, whatever its state.
  template <class Fn>
  void visitAll(Fn&& fn) const {
    fn(*this);
    for (Transform* child : transform_->children()) child->gameObject().visitAll(fn);
  }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the scene once the object is live
  bool templateRoot_ = false;
  bool destroyPending_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t sceneSlot_ = 0;
};

}  // namespace cf
