/*
 * Builds tweens for single properties of renderers, cameras, trails, fog, sound and widgets. Each
 * function wraps its property in a getter and a setter lambda and hands both to Tweens::to, which
 * keeps them and drives them from its update. The lambdas hold references, so the object must
 * outlive their use: with the object passed as target, Tweens drops the tween once it is gone,
 * while the fog tweens have no such link.
 */
#include "platform/tween/tween_kinds.h"

namespace cf::tween {

// Color is spelled out because the value type cannot be deduced from a lambda. The setter writes
// all four channels, so it also replaces the alpha that an older alpha tween on r wrote in the
// same frame.
Tween color(Tweens& tweens, render::Renderer& r, const Color& to, float seconds) {
  return tweens.to<Color>(
      &r, [&r] { return r.material().color; }, [&r](const Color& c) { r.material().color = c; }, to,
      seconds);
}

// Shares its target with color, so tweens.kill(r) stops both.
Tween alpha(Tweens& tweens, render::Renderer& r, float to, float seconds) {
  return tweens.to<float>(
      &r, [&r] { return r.material().color.a; }, [&r](const float& a) { r.material().color.a = a; }, to,
      seconds);
}

Tween fieldOfView(Tweens& tweens, render::Camera& camera, float degrees, float seconds) {
  return tweens.to<float>(
      &camera, [&camera] { return camera.fieldOfView; },
      [&camera](const float& v) { camera.fieldOfView = v; }, degrees, seconds);
}

// Has the camera as target like fieldOfView, so killing by camera stops both.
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

// With a null target nothing notices the settings going away: s must outlive the tween, and no
// kill by target finds it.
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

Tween color(Tweens& tweens, ui::Graphic& g, const Color& to, float seconds) {
  return tweens.to<Color>(
      &g, [&g] { return g.color(); }, [&g](const Color& c) { g.setColor(c); }, to, seconds);
}

Tween alpha(Tweens& tweens, ui::Graphic& g, float to, float seconds) {
  return tweens.to<float>(
      &g, [&g] { return g.alpha(); }, [&g](const float& a) { g.setAlpha(a); }, to, seconds);
}

Tween fillAmount(Tweens& tweens, ui::Image& image, float to, float seconds) {
  return tweens.to<float>(
      &image, [&image] { return image.fillAmount(); }, [&image](const float& v) { image.setFillAmount(v); },
      to, seconds);
}

Tween sizeDelta(Tweens& tweens, ui::RectTransform& rect, const Vec2& to, float seconds) {
  return tweens.to<Vec2>(
      &rect, [&rect] { return rect.sizeDelta(); }, [&rect](const Vec2& v) { rect.setSizeDelta(v); }, to,
      seconds);
}

Tween value(Tweens& tweens, ui::Slider& slider, float to, float seconds) {
  return tweens.to<float>(
      &slider, [&slider] { return slider.value(); }, [&slider](const float& v) { slider.setValue(v); }, to,
      seconds);
}

}  // namespace cf::tween
