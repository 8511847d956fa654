#include "flow/services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/scene.h"

namespace cf::game {

namespace {
[[noreturn]] void missing(std::string_view what) {
  std::fprintf(stderr, "scene contract broken: no object \"%.*s\"\n", int(what.size()), what.data());
  std::abort();
}
}  // namespace

GameObject& sceneObject(const Component& c, std::string_view name) {
  GameObject* o = c.scene().find(name);
  if (!o) missing(name);
  return *o;
}

GameObject& childObject(const GameObject& parent, std::string_view path) {
  Transform* t = parent.transform().find(path);
  if (!t) missing(path);
  return t->gameObject();
}

}  // namespace cf::game
