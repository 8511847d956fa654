#include "platform/tween/channel.h"

#include <algorithm>

namespace cf::tween::blend {

Quat mix(const Quat& a, const Quat& b, float e) {
  const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  // Nearly the same rotation: the straight blend is as good and avoids dividing by ~0.
  if (cosAngle > 0.9995f) return glm::normalize(a + (b - a) * e);
  const float angle = std::acos(cosAngle);
  const float s = std::sin(angle);
  // Written out rather than glm::slerp so that e outside [0, 1] extrapolates along the arc.
  return glm::normalize(a * (std::sin((1 - e) * angle) / s) + b * (std::sin(e * angle) / s));
}

}  // namespace cf::tween::blend
