// Tweens of other modules' values: material and camera colours, field of view,
// trails, fog, sound volume and interface widgets. Each is the getter/setter tween with the
// component as its target, so it dies with the component and
// tweens.kill(component) stops it. Durations in seconds [>= 0]; colours and
// alpha 0..1; angles in degrees.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace cf::tween {

// Colour of the renderer's own material (a shared one is copied first).
Tween color(Tweens& tweens, render::Renderer& renderer, const Color& to, float seconds);
// Alpha only, leaving red, green and blue to others.
Tween alpha(Tweens& tweens, render::Renderer& renderer, float to, float seconds);

// Vertical field of view.
Tween fieldOfView(Tweens& tweens, render::Camera& camera, float degrees, float seconds);
Tween backgroundColor(Tweens& tweens, render::Camera& camera, const Color& to, float seconds);

// Seconds a point stays in the trail; animating to 0 shrinks it away.
Tween trailTime(Tweens& tweens, render::TrailRenderer& trail, float to, float seconds);

// Fog distances in world units. The settings are a world service, not an
// object, so these have no target; like every tween they end with the scene.
Tween fogStart(Tweens& tweens, render::RenderSettings& settings, float to, float seconds);
Tween fogEnd(Tweens& tweens, render::RenderSettings& settings, float to, float seconds);

// Volume 0..1 (a fade).
Tween volume(Tweens& tweens, audio::AudioSource& source, float to, float seconds);

// Colour and alpha of an image or a text.
Tween color(Tweens& tweens, ui::Graphic& graphic, const Color& to, float seconds);
Tween alpha(Tweens& tweens, ui::Graphic& graphic, float to, float seconds);
// The drawn part of an image with a fill method, 0..1.
Tween fillAmount(Tweens& tweens, ui::Image& image, float to, float seconds);
// Canvas units added to the anchor rectangle's size.
Tween sizeDelta(Tweens& tweens, ui::RectTransform& rect, const Vec2& to, float seconds);
// A slider's value, set as a drag would (clamped, onValueChanged runs).
Tween value(Tweens& tweens, ui::Slider& slider, float to, float seconds);

}  // namespace cf::tween
