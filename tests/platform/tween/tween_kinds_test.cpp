/*
 * Puts one object carrying the needed components, plus separate render settings, through a table
 * of tween kinds. Each row makes a one-second tween and reads a single float back from what it
 * drives. The shared loop sets a linear ease, then checks the halfway point and the exact end. A
 * last test shows that tweens are killed by their target, so a camera and its object's transform
 * are stopped separately.
 */
#include "platform/tween/tween_kinds.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "tween_fixture.h"

namespace cf::tween {
namespace {

using test::TweenWorld;

// The halfway value also fixes the starting value, because with a linear ease it is the mean of
// start and end. Fog end, for example, is 275 on its way to 250, so it must have started at 300.
TEST(TweenKinds, EachKindDrivesItsValueAndLeavesTheRest) {
  struct Case {
    const char* what;
    // Returns the tween so that the loop can set the linear ease for any kind in one place.
    std::function<Tween(Tweens&, GameObject&, render::RenderSettings&)> make;
    std::function<float(GameObject&, render::RenderSettings&)> read;
    float atHalf, atEnd;  // linear ease over 1 s
  };
  using render::Camera;
  using render::MeshRenderer;
  using render::RenderSettings;
  const Case cases[] = {
      {"material colour",
       [](Tweens& t, GameObject& o, RenderSettings&) {
         // Red goes from the 1 given to the mesh renderer below to 0, so it is 0.5 halfway.
         return color(t, *o.getComponent<MeshRenderer>(), {0, 1, 1, 1}, 1);
       },
       [](GameObject& o, RenderSettings&) { return o.getComponent<MeshRenderer>()->material().color.r; }, 0.5f,
       0},
      {"material alpha keeps the colour",
       [](Tweens& t, GameObject& o, RenderSettings&) { return alpha(t, *o.getComponent<MeshRenderer>(), 0, 1); },
       [](GameObject& o, RenderSettings&) {
         // Red and green must still hold their starting values. If either moved, the -1 returned
         // instead matches neither expected alpha, so one float checks both the change and what
         // must stay.
         const Color c = o.getComponent<MeshRenderer>()->material().color;
         return c.r == 1 && c.g == 0.5f ? c.a : -1;
       },
       0.5f, 0},
      {"field of view",
       [](Tweens& t, GameObject& o, RenderSettings&) { return fieldOfView(t, *o.getComponent<Camera>(), 90, 1); },
       [](GameObject& o, RenderSettings&) { return o.getComponent<Camera>()->fieldOfView; }, 75, 90},
      {"background colour",
       [](Tweens& t, GameObject& o, RenderSettings&) {
         // Blue is the channel read: from 0.47 to 0.95, with 0.71 in the middle.
         return backgroundColor(t, *o.getComponent<Camera>(), {0, 0.5f, 0.95f, 1}, 1);
       },
       [](GameObject& o, RenderSettings&) { return o.getComponent<Camera>()->backgroundColor.b; }, 0.71f, 0.95f},
      {"trail time",
       [](Tweens& t, GameObject& o, RenderSettings&) {
         return trailTime(t, *o.getComponent<render::TrailRenderer>(), 0, 1);
       },
       [](GameObject& o, RenderSettings&) { return o.getComponent<render::TrailRenderer>()->time(); }, 0.5f, 0},
      {"fog start", [](Tweens& t, GameObject&, RenderSettings& s) { return fogStart(t, s, 200, 1); },
       [](GameObject&, RenderSettings& s) { return s.fogStartDistance; }, 100, 200},
      {"fog end", [](Tweens& t, GameObject&, RenderSettings& s) { return fogEnd(t, s, 250, 1); },
       [](GameObject&, RenderSettings& s) { return s.fogEndDistance; }, 275, 250},
      {"volume",
       [](Tweens& t, GameObject& o, RenderSettings&) { return volume(t, *o.getComponent<audio::AudioSource>(), 0, 1); },
       [](GameObject& o, RenderSettings&) { return o.getComponent<audio::AudioSource>()->volume(); }, 0.5f, 0},
      {"image colour",
       [](Tweens& t, GameObject& o, RenderSettings&) {
         return color(t, *o.getComponent<ui::Image>(), {0.5f, 0.5f, 0.5f, 1}, 1);
       },
       [](GameObject& o, RenderSettings&) { return o.getComponent<ui::Image>()->color().g; }, 0.75f, 0.5f},
      {"image alpha keeps the colour",
       [](Tweens& t, GameObject& o, RenderSettings&) { return alpha(t, *o.getComponent<ui::Image>(), 0.5f, 1); },
       [](GameObject& o, RenderSettings&) {
         // The same -1 signal as for the material, here for an image that starts out white.
         const Color c = o.getComponent<ui::Image>()->color();
         return c.r == 1 && c.g == 1 ? c.a : -1;
       },
       0.75f, 0.5f},
      {"fill amount",
       [](Tweens& t, GameObject& o, RenderSettings&) { return fillAmount(t, *o.getComponent<ui::Image>(), 0, 1); },
       [](GameObject& o, RenderSettings&) { return o.getComponent<ui::Image>()->fillAmount(); }, 0.5f, 0},
      {"size delta",
       [](Tweens& t, GameObject& o, RenderSettings&) {
         // Height is the side that is read: from the 100 set below to 900, so 500 halfway.
         return sizeDelta(t, *o.getComponent<ui::RectTransform>(), {360, 900}, 1);
       },
       [](GameObject& o, RenderSettings&) { return o.getComponent<ui::RectTransform>()->sizeDelta().y; }, 500,
       900},
      {"slider value",
       [](Tweens& t, GameObject& o, RenderSettings&) { return value(t, *o.getComponent<ui::Slider>(), 40, 1); },
       [](GameObject& o, RenderSettings&) { return o.getComponent<ui::Slider>()->value(); }, 20, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world and object for each row, so that a row starts from known values and not from
    // what the one before left behind.
    TweenWorld w;
    RenderSettings settings;
    GameObject& o = w.scene().createObject("o");
    // Red and green differ here, so the alpha row would notice one channel being copied over the
    // other.
    o.addComponent<MeshRenderer>(render::Primitive::Box, Color{1, 0.5f, 0.25f, 1});
    o.addComponent<Camera>().backgroundColor = {0.19f, 0.30f, 0.47f, 1};
    o.addComponent<render::TrailRenderer>();
    o.addComponent<audio::AudioSource>("none", false);
    o.addComponent<ui::RectTransform>().setSizeDelta({100, 100});
    o.addComponent<ui::Image>();
    // Puts the slider's target of 40 inside its range.
    o.addComponent<ui::Slider>().setMaxValue(100);
    c.make(w.tweens, o, settings).setEase(Ease::Linear);
    w.frames(30);
    // Halfway gets a tolerance because the elapsed time is a sum of rounded frame steps.
    EXPECT_NEAR(c.read(o, settings), c.atHalf, 1e-4f);
    w.frames(31);
    // No tolerance at the end: the finished tween must leave the exact target value, not one that
    // is merely close to it.
    EXPECT_EQ(c.read(o, settings), c.atEnd);
  }
}

// The camera component and the transform belong to the same object but are different targets, so
// killing one must leave the other's tween running.
TEST(TweenKinds, KillingACameraStopsItsFieldOfViewButNotItsTransformsTurn) {
  TweenWorld w;
  GameObject& o = w.scene().createObject("Main Camera");
  auto& cam = o.addComponent<render::Camera>();
  fieldOfView(w.tweens, cam, 90, 1);
  rotate(w.tweens, o.transform(), Vec3{0, 90, 0}, 1);
  // Ten of the 60 frames, so both tweens are still under way when the camera's is killed.
  w.frames(10);
  EXPECT_EQ(w.tweens.kill(cam), 1);
  EXPECT_TRUE(w.tweens.isTweening(o.transform()));
  const float fov = cam.fieldOfView;
  // Together with the first ten frames this is past the one second the turn needs, so it reaches
  // 90 while the field of view stays exactly where the kill left it.
  w.frames(60);
  EXPECT_EQ(cam.fieldOfView, fov);
  EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3f);
}

}  // namespace
}  // namespace cf::tween
