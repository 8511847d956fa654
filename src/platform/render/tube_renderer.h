// A tube through a list of world points, for ropes: whoever simulates the
// rope writes its points every frame. Material as MeshRenderer's.
#pragma once

#include <vector>

#include "platform/render/registration.h"
#include "platform/render/renderer.h"

namespace cf::render {

class TubeRenderer : public ComponentOf<TubeRenderer, Renderer> {
 public:
  float radius = 0.05f;  // world units [> 0]
  int sides = 6;         // facets around [>= 3]

  explicit TubeRenderer(const Color& color = Color::white()) { material().color = color; }
  ~TubeRenderer() override;

  // World-space points, in order along the tube; fewer than two draw nothing.
  void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& points() const { return points_; }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  std::vector<Vec3> points_;
  Registration registration_;
};

}  // namespace cf::render
