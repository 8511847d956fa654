// Base of everything that lives in a scene and can be destroyed, and the
// handle type that reads as empty once its object is gone.
#pragma once

#include <cassert>
#include <memory>
#include <string>

namespace cf {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct Life {
  Object* object = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>(Life{this})) {}
  // A copy is a new object with its own life; handles keep pointing at the original.
  Object(const Object&) : life_(std::make_shared<Life>(Life{this})) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->object = nullptr; }

  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  std::shared_ptr<Life> life_;
};

// Untyped part of a handle, so that field visitors can remap handles of any type.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : life_(object ? object->life() : nullptr) {}

  Object* object() const { return life_ ? life_->object : nullptr; }
  void reset() { life_.reset(); }
  void rebind(const Object* object) { life_ = object ? object->life() : nullptr; }
  explicit operator bool() const { return object() != nullptr; }
  friend bool operator==(const RefBase& a, const RefBase& b) { return a.object() == b.object(); }

 private:
  std::shared_ptr<Life> life_;
};

// Handle to an object of type T. Empty when never set or when the object was destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : RefBase(object) {}
  Ref(const T& object) : RefBase(&object) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(other.get()) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferenced an empty handle");
    return p;
  }
  T& operator*() const { return *operator->(); }

  // Handle to the same object seen as U, empty if it is not a U.
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(object()));
  }
};

}  // namespace cf
