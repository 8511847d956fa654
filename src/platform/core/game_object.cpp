/*
 * Builds an object around its transform and reports active changes and new components to the
 * scene. The transform is the first component and outlives the others; attach sets the owner
 * before the scene hears of a component.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace cf {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  // The owner is set here directly, so the scene gets no onComponentAdded for the transform.
  t->owner_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components die before the transform they may still reach.
  while (components_.size() > 1) components_.pop_back();
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0 to 31");
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->refreshActive(*this);
}

bool GameObject::isTemplate() const {
  // The template flag is read from the root alone, so descendants need no flag of their own.
  const Transform& root = const_cast<Transform*>(transform_)->root();
  return root.gameObject().templateRoot_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  scene_->onComponentAdded(ref);
  return ref;
}

}  // namespace cf
