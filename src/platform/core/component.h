// Components: pieces of behaviour and data attached to a game object.
// The lifecycle (awake, onEnable, start, onDisable, onDestroy) is driven by the
// scene and the world; see docs/engine.md for the exact order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/fields.h"
#include "platform/core/object.h"

namespace cf {

class GameObject;
class Transform;

// A cheap type id: one address per class, compared instead of a dynamic_cast.
using TypeKey = const void*;
template <class T>
TypeKey typeKey() {
  static const char key = 0;
  return &key;
}
class Scene;
class World;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const {
    assert(owner_ && "component is not attached to an object");
    return *owner_;
  }
  Transform& transform() const;
  Scene& scene() const;
  World& world() const;
  const std::string& name() const;
  bool hasOwner() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, awake and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  // Destroyed this frame; gone at the end of it.
  bool destroyPending() const { return destroyPending_; }

  // A copy of this component's settings, not yet attached to any object.
  virtual std::unique_ptr<Component> clone() const = 0;
  // Every field that copying, remapping and the scene dump should see.
  virtual void fields(FieldVisitor& visitor) {}
  // Readable type name (class name without namespaces).
  virtual std::string typeName() const;

  // Whether this is a `key` type: its own class or a base class that declares
  // itself (KeySelf and isA, as ComponentOf does). Finding components by type
  // asks this instead of a dynamic_cast.
  using KeySelf = Component;
  virtual bool isA(TypeKey key) const { return key == typeKey<Component>(); }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable has run and onDisable has not
  bool started_ = false;
  bool destroyPending_ = false;
};

// Clone for plain data components: class Foo : public ComponentOf<Foo> { ... }.
template <class Self, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  using KeySelf = Self;
  bool isA(TypeKey key) const override { return key == typeKey<Self>() || Base::isA(key); }
};

// `c` as a T, or null. Classes that declare themselves take the cheap path;
// any other class (one derived without ComponentOf) is asked by dynamic_cast.
template <class T>
constexpr bool declaresTypeKey() {
  if constexpr (requires { typename T::KeySelf; })
    return std::is_same_v<typename T::KeySelf, T>;
  else
    return false;
}
template <class T>
T* componentAs(Component* c) {
  if constexpr (declaresTypeKey<T>())
    return c->isA(typeKey<T>()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace cf
