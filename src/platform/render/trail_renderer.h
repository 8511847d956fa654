// A ribbon behind a moving object: the positions of the last `time` seconds
// of game time, recorded by the render system each rendered frame. While the
// renderer is disabled it neither records nor draws; its old points expire.
// The material's colour tints the trail's start and end colours.
#pragma once

#include "platform/render/registration.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_sim.h"

namespace cf::render {

class TrailRenderer : public ComponentOf<TrailRenderer, Renderer> {
 public:
  explicit TrailRenderer(TrailSettings settings = {}) : sim_(settings) {
    material().shading = Shading::Unlit;
  }
  ~TrailRenderer() override;

  TrailSettings& settings() { return sim_.settings(); }
  const TrailSettings& settings() const { return sim_.settings(); }

  // Seconds a point stays [>= 0]; animating it to 0 shrinks the trail away.
  float time() const { return sim_.settings().time; }
  void setTime(float seconds) { sim_.settings().time = seconds; }
  bool emitting() const { return sim_.settings().emitting; }
  void setEmitting(bool on) { sim_.settings().emitting = on; }
  void clear() { sim_.clear(); }

  // Records the object's position at game time `now`.
  void record(float now);
  const TrailSim& sim() const { return sim_; }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  TrailSim sim_;
  Registration registration_;
};

}  // namespace cf::render
