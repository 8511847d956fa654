/*
 * Lookups for behaviours, split by what absence means: optional things fall back quietly, while an
 * object the scene must have ends the program with its name on stderr, so those callers get a
 * reference and need no null check.
 */
#include "flow/services.h"

#include <cstdio>
#include <cstdlib>

#include "cm/cm_manager.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace cf::game {

namespace {
[[noreturn]] void missing(std::string_view what) {
  // A string_view need not end in a zero byte, so its length is passed too.
  std::fprintf(stderr, "scene contract broken: no object \"%.*s\"\n", int(what.size()), what.data());
  std::abort();
}
}  // namespace

bool adsAllowed(const Component& c) {
  auto* cm = c.scene().findObjectOfType<CMManager>(true);
  // No CM panel means adverts stay on.
  return !cm || cm->allowads;
}

void setRendererEnabled(GameObject& object, bool on) {
  if (auto* r = object.getComponent<render::MeshRenderer>()) r->setEnabled(on);
}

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
