/*
 * Computes eased progress from linear progress with one closed formula per curve, without any
 * state. evaluate clamps its input and returns both ends exactly, then picks the formula; the
 * power and bounce families share two helpers. Out curves are In curves turned around, written
 * with the remaining part u = 1 - t, and InOut curves squeeze one form into each half so that they
 * meet at 0.5.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cf::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// About 2.595: the in-out form needs a larger constant because each half is scaled down by two.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at 1: at t
// = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75. The changes to t
// affect only the local copy.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out form of a power curve: t^p scaled into each half.
float inOutPower(float t, float p) {
  // With p = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.5^2 / 2 = 0.875.
  return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2;
}

}  // namespace

float evaluate(Ease ease, float t) {
  // The clamp also keeps the square roots of the Circ curves from getting a negative argument.
  t = std::clamp(t, 0.0f, 1.0f);
  // The exponential and elastic curves only reach their ends in the limit.
  if (t == 0 || t == 1) return t;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return inOutPower(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return inOutPower(t, 3);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - u * u * u * u;
    case Ease::InOutQuart: return inOutPower(t, 4);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - u * u * u * u * u;
    case Ease::InOutQuint: return inOutPower(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 * u) * (2 * u)) + 1) / 2;
    // Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack: {
      const float s = kBackInOut;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      // v runs from -1 to 0 over the second half; at v = -1 the result is (-1 + 2) / 2 = 0.5,
      // where the first half ends.
      const float v = 2 * t - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce: return 1 - outBounce(u);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

std::string_view name(Ease ease) {
  static constexpr std::string_view kNames[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc",  "InBack",    "OutBack",
      "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  // The names must stay in the order of the enum, as the value is the index. A negative value
  // becomes a huge index and gives "Unknown".
  const auto i = static_cast<std::size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace cf::tween
