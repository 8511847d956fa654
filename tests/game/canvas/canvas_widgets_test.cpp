// The canvas' small behaviours: the world-progress card, the rating pop-ups
// and the two-position switch.
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "flow/new_switch.h"
#include "hero/follow_target.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/popup_labels.h"
#include "ui/cohort4ui.h"
#include "ui/tracksc.h"

namespace cf {
namespace {

using test::CanvasOptions;
using test::CanvasScene;

// The picture name shown on one side of the card, read from the image two levels below ImageL or
// ImageR.
std::string pictureOf(CanvasScene& s, const char* side) {
  Transform* t = s.at(std::string("EnhancedUI/") + side).transform().childAt({0, 0});
  return t->gameObject().getComponent<ui::Image>()->picture();
}

TEST(WorldCard, ShowsThisWorldAndTheNext) {
  struct Case {
    int nextterr, left, right;  // world numbers
  };
  // World 9 wraps to world 1; a world the game cannot reach shows as world 1.
  for (const Case c : {Case{1, 1, 2}, Case{5, 5, 6}, Case{8, 8, 9}, Case{9, 9, 1}, Case{0, 1, 2}, Case{12, 1, 2}}) {
    // The card holds indices from 0 while the cases use world numbers from 1, hence the + 1. For
    // nextterr 9 it holds left 8 and right 0, which are worlds 9 and 1; for 12 it holds 0 and 1.
    const game::WorldCard card = game::worldCard(c.nextterr);
    EXPECT_EQ(card.left + 1, c.left) << c.nextterr;
    EXPECT_EQ(card.right + 1, c.right) << c.nextterr;
  }
}

TEST(WorldCard, PicturesOfWorldNineAreNineAndOne) {
  // The progress is primed so that it is in the store before the canvas is built.
  CanvasScene s(CanvasOptions::primed([](store::Store& st) { st.setInt("nextterr", 9); }));
  s.at("EnhancedUI").setActive(true);
  s.frames(1);
  const auto pictures = scenes::worldPictures();
  EXPECT_EQ(pictureOf(s, "ImageL"), pictures[8]);
  EXPECT_EQ(pictureOf(s, "ImageR"), pictures[0]);
}

TEST(WorldCard, PopsUpThenCountsToTheLevelBar) {
  CanvasScene s;
  auto& main = *s.scene().find("MainSlider")->getComponent<ui::Slider>();
  main.setMaxValue(1500);
  // The half is deliberate: a count-up that rounds would end on 612 or 613 and fail the last
  // check.
  main.setValue(612.5f);
  GameObject& card = s.at("EnhancedUI");
  card.setActive(true);
  s.frames(1);
  auto& bar = *s.at("EnhancedUI/Slider").getComponent<ui::Slider>();
  // A leftover value, so that the zero after DoIt() shows a real reset.
  bar.setValue(0.7f);
  card.getComponent<game::cohort4UI>()->DoIt();
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(card.transform().localScale().x, 0);
  // The checks follow the clock from DoIt(): at 0.3 s the card is still growing, at 0.6 s it has
  // its full scale of 1.2 and the bar is counting, and at 1.7 s the bar has arrived.
  s.seconds(0.3f);
  EXPECT_GT(card.transform().localScale().x, 0.2f);
  EXPECT_LT(card.transform().localScale().x, 1.2f);
  s.seconds(0.3f);  // the pop-up is over: the count-up has begun
  EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.2f);
  EXPECT_EQ(bar.maxValue(), 1500);
  EXPECT_LT(bar.value(), 612.5f);
  s.seconds(1.1f);
  EXPECT_FLOAT_EQ(bar.value(), 612.5f);  // not snapped to a whole number
}

TEST(PopUpLabel, GrowsHoldsFadesAndGoes) {
  CanvasScene s;
  scenes::PopUpLabels labels;
  // Loads a new scene in place of the one the fixture built, so the canvas is found by name below
  // and not through s.canvas().
  s.world().loadSceneNow([&](Scene& sc) {
    GameObject& manager = sc.createObject("GameManager");
    scenes::buildCanvasMain(sc, manager);
    labels = scenes::buildPopUpLabels(sc);
  });
  s.frames(1);
  // The Ref turns false once the label is destroyed, which is how the end is observed. The plain
  // text pointer below is valid only as long as the label lives.
  Ref<GameObject> label(s.scene().instantiate(*labels.great, &s.scene().find("CanvasMain")->transform()));
  auto* text = label->transform().find("Text")->gameObject().getComponent<ui::Text>();
  EXPECT_EQ(text->text(), "Great!");
  float widest = 0;
  for (int i = 0; i < 30; ++i) {  // half a second
    s.frames(1);
    widest = std::max(widest, label->transform().localScale().x);
  }
  EXPECT_GT(widest, 1.0f);  // out-back overshoots
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);
  EXPECT_EQ(text->color().a, 1);
  // Now 1.25 s in, the label is fading but must still exist; 0.3 s later it must be gone.
  s.seconds(0.75f);
  ASSERT_TRUE(label);
  EXPECT_LT(text->color().a, 1);
  s.seconds(0.3f);
  EXPECT_FALSE(label);
}

TEST(NewSwitch, KnobIsGreenWhenOnAndVertFlips) {
  test::CanvasScene s;
  Ref<ui::Image> knob;
  Ref<game::NewSwitch> sw;
  Ref<ui::Scrollbar> bar;
  {
    Scene& sc = s.scene();
    GameObject& o = sc.createObject("lock");
    bar = o.addComponent<ui::Scrollbar>();
    // Two steps leave the bar the values 0 and 1, off and on.
    bar->setNumberOfSteps(2);
    GameObject& area = sc.createObject("Sliding Area", &o.transform());
    knob = sc.createObject("Handle", &area.transform()).addComponent<ui::Image>();
    // Added last, once the Handle is in place: the check below expects the knob to be found before
    // a frame has run.
    sw = o.addComponent<game::NewSwitch>();
  }
  EXPECT_EQ(sw->handle.get(), knob.get());
  s.frames(1);
  EXPECT_EQ(knob->color(), Color(1, 0, 0, 1));
  // Goes by method name, as a binding does; the direct call further down must flip the switch in
  // the same way.
  EXPECT_TRUE(sw->call("Vert"));
  s.frames(1);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(knob->color(), Color(0, 1, 0, 1));
  sw->Vert();
  s.frames(1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(knob->color(), Color(1, 0, 0, 1));
}

TEST(Tracksc, MarkerFollowsTheCameraTargetOnScreen) {
  CanvasScene s;
  Scene& sc = s.scene();
  GameObject& cam = sc.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<render::Camera>();
  auto& rig = cam.addComponent<game::FollowTarget>();
  rig.setEnabled(false);  // holds the target; the camera stays put
  GameObject& body = sc.createObject("Body");
  body.transform().setPosition({3, 1, 12});
  rig.target = body.transform();
  GameObject& marker = sc.createObject("Marker", &s.canvas().canvas->transform());
  // With both anchors at the bottom-left corner, the anchored position counts from the canvas
  // origin and can be compared with screen coordinates.
  ui::rectOf(marker).setAnchors(Vec2(0), Vec2(0));
  marker.addComponent<game::Tracksc>();
  s.frames(2);
  const float scale = s.canvas().canvas->transform().localScale().x;
  ASSERT_FLOAT_EQ(scale, 0.5f);  // a 540 x 960 screen shows the 1080 x 1920 canvas at half size
  const Vec3 screen = camera.worldToScreenPoint(body.transform().position());
  // Pixels become canvas units by dividing by the scale: at 0.5, a body at pixel 270 needs an
  // anchored position of 540.
  EXPECT_NEAR(ui::rectOf(marker).anchoredPosition().x, screen.x / scale, 1e-3f);
  EXPECT_NEAR(ui::rectOf(marker).anchoredPosition().y, screen.y / scale, 1e-3f);
  EXPECT_NEAR(marker.transform().position().x, screen.x, 1e-3f);  // so it stands on the body
}

}  // namespace
}  // namespace cf
