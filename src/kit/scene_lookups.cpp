#include "kit/scene_lookups.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace cf::game {

namespace {
// A broken scene contract: loud in development; in a release build the game
// goes on with an empty stand-in rather than crash under the player.
GameObject& missing(Scene& scene, Transform* parent, std::string_view what) {
  std::fprintf(stderr, "scene contract broken: no object \"%.*s\"\n", int(what.size()), what.data());
  assert(false && "scene contract broken");
  return scene.createObject("missing " + std::string(what), parent);
}
}  // namespace

GameObject& sceneObject(const Component& c, std::string_view name) {
  GameObject* o = c.scene().find(name);
  return o ? *o : missing(c.scene(), nullptr, name);
}

GameObject& childObject(const GameObject& parent, std::string_view path) {
  Transform* t = parent.transform().find(path);
  return t ? t->gameObject() : missing(parent.scene(), &parent.transform(), path);
}

GameObject* mainCanvas(const Scene& scene) {
  // The canvas is a root: looking there first spares a walk of the whole tree.
  GameObject* canvas = scene.findRoot("CanvasMain");
  return canvas && canvas->activeSelf() ? canvas : scene.find("CanvasMain");
}

GameObject* canvasChild(const Scene& scene, std::string_view path) {
  GameObject* canvas = mainCanvas(scene);
  Transform* t = canvas ? canvas->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void setCanvasChildActive(const Component& c, std::string_view path, bool on) {
  if (GameObject* o = canvasChild(c, path)) o->setActive(on);
}

void setTutorialStep(const Component& c, std::string_view step, bool on) {
  if (GameObject* tutorial = c.scene().find("Tutorial"))
    if (Transform* t = tutorial->transform().find(step)) t->gameObject().setActive(on);
}

void setRendererEnabled(GameObject& object, bool on) {
  if (auto* r = object.getComponent<render::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace cf::game
