// Easing curves: map a tween's linear progress to the progress of its value.
// Every curve passes through (0, 0) and (1, 1); the Back and Elastic curves
// overshoot in between (values below 0 or above 1).
#pragma once

#include <string_view>

namespace cf::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets unless it names one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at linear progress t; t is clamped to [0, 1].
float evaluate(Ease ease, float t);

// Readable name ("OutQuad"), for logs and scene dumps.
std::string_view name(Ease ease);

}  // namespace cf::tween
