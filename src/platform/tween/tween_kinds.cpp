#include "platform/tween/tween_kinds.h"

namespace cf::tween {

Tween color(Tweens& tweens, render::MeshRenderer& r, const Color& to, float seconds) {
  return tweens.to<Color>(
      &r, [&r] { return r.material().color; }, [&r](const Color& c) { r.material().color = c; }, to,
      seconds);
}

Tween alpha(Tweens& tweens, render::MeshRenderer& r, float to, float seconds) {
  return tweens.to<float>(
      &r, [&r] { return r.material().color.a; }, [&r](const float& a) { r.material().color.a = a; }, to,
      seconds);
}

Tween fieldOfView(Tweens& tweens, render::Camera& camera, float degrees, float seconds) {
  return tweens.to<float>(
      &camera, [&camera] { return camera.fieldOfView; },
      [&camera](const float& v) { camera.fieldOfView = v; }, degrees, seconds);
}

Tween backgroundColor(Tweens& tweens, render::Camera& camera, const Color& to, float seconds) {
  return tweens.to<Color>(
      &camera, [&camera] { return camera.backgroundColor; },
      [&camera](const Color& c) { camera.backgroundColor = c; }, to, seconds);
}

Tween trailTime(Tweens& tweens, render::TrailRenderer& trail, float to, float seconds) {
  return tweens.to<float>(
      &trail, [&trail] { return trail.time(); }, [&trail](const float& v) { trail.setTime(v); }, to,
      seconds);
}

Tween fogStart(Tweens& tweens, render::RenderSettings& s, float to, float seconds) {
  return tweens.to<float>(
      nullptr, [&s] { return s.fogStartDistance; }, [&s](const float& v) { s.fogStartDistance = v; }, to,
      seconds);
}

Tween fogEnd(Tweens& tweens, render::RenderSettings& s, float to, float seconds) {
  return tweens.to<float>(
      nullptr, [&s] { return s.fogEndDistance; }, [&s](const float& v) { s.fogEndDistance = v; }, to,
      seconds);
}

Tween volume(Tweens& tweens, audio::AudioSource& source, float to, float seconds) {
  return tweens.to<float>(
      &source, [&source] { return source.volume(); }, [&source](const float& v) { source.setVolume(v); },
      to, seconds);
}

}  // namespace cf::tween
