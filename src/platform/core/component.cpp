/*
 * Gives a component its way to the object, scene and world around it, and a readable class name.
 * The lookups chain from owner to scene to world, so they need an attached component.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace cf {

// Of this class's own fields only the enabled flag is carried over, so a copy starts without an
// owner and not yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject().transform(); }
Scene& Component::scene() const { return gameObject().scene(); }
World& Component::world() const { return scene().world(); }
const std::string& Component::name() const { return gameObject().name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component without an owner has no scene to tell, so just the flag changes.
  if (owner_) owner_->scene().refreshComponent(*this);
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The result is allocated with malloc, hence the free below; on failure the mangled name is used
  // instead.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace cf
