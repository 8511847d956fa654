// A trail: the recent positions of a moving object, drawn as a camera-facing
// ribbon that narrows and fades toward its tail. Times are game seconds.
#pragma once

#include <deque>

#include "platform/render/dynamic_geometry.h"

namespace cf::render {

struct TrailSettings {
  float time = 1;                // seconds a point stays in the trail [>= 0]
  float startWidth = 0.3f;       // world units at the head [>= 0]
  float endWidth = 0;            // world units at the tail [>= 0]
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;  // world units moved before a new point [> 0]
  bool emitting = true;          // false: no new points, the old ones still expire
};

class TrailSim {
 public:
  struct Point {
    Vec3 position;
    float time;  // game time when recorded
  };

  explicit TrailSim(TrailSettings settings = {}) : settings_(settings) {}

  TrailSettings& settings() { return settings_; }
  const TrailSettings& settings() const { return settings_; }

  // Records the head at `position` at game time `now` and drops points older
  // than settings().time.
  void update(float now, const Vec3& position);
  void clear() { points_.clear(); }

  // Oldest first; the head (the object itself) is the last point.
  const std::deque<Point>& points() const { return points_; }

  // Appends the ribbon seen from `eye` (two vertices per point), its colours
  // multiplied by `tint`; nothing when fewer than two points. Returns the
  // number of indices added.
  size_t buildRibbon(const Vec3& eye, float now, GeometryBuffer& out,
                     const Color& tint = Color::white()) const;

 private:
  TrailSettings settings_;
  std::deque<Point> points_;
  bool headIsLive_ = false;  // the last point follows the object until it moves far enough
};

}  // namespace cf::render
