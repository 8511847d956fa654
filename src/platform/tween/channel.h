// One animated value: read through its getter when the tween starts, written
// through its setter every frame between the start and the end value.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace cf::tween {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

// The value types a tween can animate.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
                    std::same_as<T, Vec3> || std::same_as<T, Color> || std::same_as<T, Quat>;

namespace blend {

// Value between a (e = 0) and b (e = 1); e may leave [0, 1] for overshooting eases.
inline float mix(float a, float b, float e) { return a + (b - a) * e; }
// Integers land on the nearest whole value, an exact half on the even one.
inline int mix(int a, int b, float e) {
  return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * e));
}
inline Vec2 mix(const Vec2& a, const Vec2& b, float e) { return a + (b - a) * e; }
inline Vec3 mix(const Vec3& a, const Vec3& b, float e) { return a + (b - a) * e; }
inline Color mix(const Color& a, const Color& b, float e) {
  return {mix(a.r, b.r, e), mix(a.g, b.g, e), mix(a.b, b.b, e), mix(a.a, b.a, e)};
}
// Along the great arc from a to b; the caller picks the sign of b for the short way.
Quat mix(const Quat& a, const Quat& b, float e);

// End of a relative tween: `delta` applied to `start` (a rotation turns in its own axes).
template <class T>
T offset(const T& start, const T& delta) {
  return start + delta;
}
inline Color offset(const Color& s, const Color& d) { return {s.r + d.r, s.g + d.g, s.b + d.b, s.a + d.a}; }
inline Quat offset(const Quat& start, const Quat& delta) { return glm::normalize(start * delta); }

// Snapping rounds to whole values; colours and rotations have none.
inline float snap(float v) { return std::nearbyint(v); }
inline int snap(int v) { return v; }
inline Vec2 snap(const Vec2& v) { return {snap(v.x), snap(v.y)}; }
inline Vec3 snap(const Vec3& v) { return {snap(v.x), snap(v.y), snap(v.z)}; }
inline Color snap(const Color& c) { return c; }
inline Quat snap(const Quat& q) { return q; }

}  // namespace blend

class Channel {
 public:
  virtual ~Channel() = default;
  // Reads the start value; with `relative` the end given is an offset from it.
  virtual void begin(bool relative) = 0;
  // Writes the value at eased progress e.
  virtual void apply(float e, bool snapping) = 0;
  // Writes the end value exactly.
  virtual void finish(bool snapping) = 0;
};

template <Tweenable T>
class ValueChannel final : public Channel {
 public:
  ValueChannel(Getter<T> get, Setter<T> set, const T& end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void begin(bool relative) override {
    start_ = get_();
    if (relative) end_ = blend::offset(start_, end_);
    if constexpr (std::same_as<T, Quat>) {
      // q and -q are the same rotation; pick the one less than half a turn away.
      if (glm::dot(start_, end_) < 0) end_ = -end_;
    }
  }
  void apply(float e, bool snapping) override { write(blend::mix(start_, end_, e), snapping); }
  void finish(bool snapping) override { write(end_, snapping); }

 private:
  void write(const T& v, bool snapping) { set_(snapping ? blend::snap(v) : v); }

  Getter<T> get_;
  Setter<T> set_;
  T start_{};
  T end_;
};

}  // namespace cf::tween
