/*
 * Checks how canvas units become screen pixels: first the scale factor alone, then the rectangles
 * and positions of laid-out widgets. The widget tests set anchors, pivot, size and anchored
 * position, run a frame for layout, and compare with pixels worked out by hand. Several then
 * change a transform or a parent and check which quantity is kept, the anchored position or the
 * place on screen. The last test covers the per-class lookup of layout hooks and needs no canvas.
 */
#include "platform/ui/canvas_scale.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer_handler.h"
#include "ui_fixture.h"

namespace cf::ui::testing {
namespace {

TEST(CanvasScale, ExpandFitsTheWholeReferenceAndMatchBlendsOnALogScale) {
  struct Case {
    CanvasScaling scaling;
    Vec2 screen;
    float factor;
  };
  // The defaults take the smaller of the width and height ratios to 1080 by 1920. For 720 by 1600
  // these are 0.667 and 0.833, so width decides.
  const CanvasScaling expand;
  const CanvasScaling width{ScaleMode::MatchWidthOrHeight, kReferenceResolution, 0};
  const CanvasScaling height{ScaleMode::MatchWidthOrHeight, kReferenceResolution, 1};
  // The blend averages logarithms: ratios 2 and 0.5 have base-2 logs 1 and -1, whose mean 0 gives
  // a factor of 1. A plain average would give 1.25.
  const CanvasScaling half{ScaleMode::MatchWidthOrHeight, kReferenceResolution, 0.5f};
  const Case cases[] = {
      {expand, {540, 960}, 0.5f},        // the reference aspect
      {expand, {720, 1600}, 2.0f / 3},   // a taller phone: width decides
      {expand, {1920, 1080}, 0.5625f},   // landscape: height decides
      {width, {1920, 1080}, 1920.0f / 1080},
      {height, {1920, 1080}, 0.5625f},
      {half, {2160, 960}, 1.0f},         // twice as wide, half as tall: they cancel
      {expand, {0, 0}, 1.0f / 1920},     // a minimised window never divides by zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(canvasScaleFactor(c.scaling, c.screen), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

// Screen rectangles of widgets anchored in different ways, for two windows.
TEST_F(UiTest, RectsFollowAnchorsAndPivotsOnTwoWindowSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect onPhone;      // 540 x 960, 0.5 pixel per unit
    Rect onTallPhone;  // 720 x 1600, 2/3 pixel per unit, canvas 1080 x 2400
  };
  // As an example, the top-right row has its corner at (1080 - 40, 1920 - 60) = (1040, 1860)
  // units, or (520, 930) on the phone. On the tall phone it is (1040, 2340) times 2/3, or
  // (693.333, 1560). The stretched row loses 100 by 200 units around its centre, an inset of 50
  // and 100 on each side.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0},
       {{220, 455}, {320, 505}}, {{293.333f, 766.667f}, {426.667f, 833.333f}}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {40, 60},
       {{20, 30}, {120, 80}}, {{26.667f, 40}, {160, 106.667f}}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-40, -60},
       {{420, 880}, {520, 930}}, {{560, 1493.333f}, {693.333f, 1560}}},
      {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0},
       {{25, 50}, {515, 910}}, {{33.333f, 66.667f}, {686.667f, 1533.333f}}},
      {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0},
       {{0, 0}, {540, 75}}, {{0, 0}, {720, 100}}},
  };
  std::vector<RectTransform*> rects;
  build([&](Scene& s, GameObject& c) {
    for (const Case& k : cases) {
      RectTransform& r = rectOf(s.createObject(k.name, &c.transform()));
      r.setAnchors(k.anchorMin, k.anchorMax);
      r.setPivot(k.pivot);
      r.setSizeDelta(k.sizeDelta);
      r.setAnchoredPosition(k.position);
      // Pushed in table order, because the checks below pair each rectangle with the case of the
      // same index.
      rects.push_back(&r);
    }
  });
  auto expectRect = [](const RectTransform& r, const Rect& want, const char* name) {
    // Corners 0 and 2 are opposite, lower left and upper right, so the two of them fix an upright
    // rectangle.
    const auto corners = r.screenCorners();
    EXPECT_NEAR(corners[0].x, want.min.x, 1e-3f) << name;
    EXPECT_NEAR(corners[0].y, want.min.y, 1e-3f) << name;
    EXPECT_NEAR(corners[2].x, want.max.x, 1e-3f) << name;
    EXPECT_NEAR(corners[2].y, want.max.y, 1e-3f) << name;
  };
  frame();
  for (std::size_t i = 0; i < rects.size(); ++i) expectRect(*rects[i], cases[i].onPhone, cases[i].name);

  // The same objects are laid out again and not rebuilt, which is what lets the anchored positions
  // be checked for drift.
  setScreen(720, 1600);
  frame();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    expectRect(*rects[i], cases[i].onTallPhone, cases[i].name);
    EXPECT_NEAR(rects[i]->anchoredPosition().x, cases[i].position.x, 1e-3f) << "kept through the resize";
    EXPECT_NEAR(rects[i]->anchoredPosition().y, cases[i].position.y, 1e-3f) << "kept through the resize";
  }
}

TEST_F(UiTest, TheTransformPositionIsThePivotInScreenPixelsBothWays) {
  GameObject* item = nullptr;
  GameObject* label = nullptr;
  build([&](Scene&, GameObject& c) {
    item = &imageWidget(c, "item", {100, 50}, {200, 100});
    label = &widget(*item, "label", {0, 20}, {100, 40});
  });
  frame();
  RectTransform& r = *item->getComponent<RectTransform>();
  // The centre (270, 480) plus half of (100, 50) gives (320, 505). The label sits 20 units, or 10
  // pixels, higher.
  EXPECT_EQ(item->transform().position(), Vec3(320, 505, 0));
  EXPECT_EQ(label->transform().position(), Vec3(320, 515, 0)) << "children are in canvas units of the parent";

  // Moving the object "out of sight" through its transform is moving its
  // anchored position, and the layout keeps it there.
  item->transform().setPosition(item->transform().position() + Vec3(0, 9999, 0));
  // Read before any frame: setting the transform updates the anchored position at once. At half a
  // pixel per unit, 9999 pixels are 19998 units.
  EXPECT_EQ(r.anchoredPosition(), Vec2(100, 50 + 9999 * 2));
  frame();
  EXPECT_FLOAT_EQ(item->transform().position().y, 505 + 9999);
  EXPECT_FLOAT_EQ(label->transform().position().y, 515 + 9999);

  r.setAnchoredPosition({-100, 0});
  // The other direction is immediate too: 270 - 50 = 220, with no frame in between.
  EXPECT_EQ(item->transform().position(), Vec3(220, 480, 0));
}

TEST_F(UiTest, AnchorAndPivotChangesKeepTheAnchoredPosition) {
  GameObject* item = nullptr;
  build([&](Scene&, GameObject& c) { item = &widget(c, "item", {30, 40}, {200, 100}); });
  frame();
  RectTransform& r = *item->getComponent<RectTransform>();
  // The offset of (30, 40) units is kept while its origin moves, so the object jumps on screen.
  r.setAnchors({0, 0}, {0, 0});
  EXPECT_EQ(r.anchoredPosition(), Vec2(30, 40));
  EXPECT_EQ(item->transform().position(), Vec3(15, 20, 0)) << "now measured from the bottom-left corner";
  r.setPivot({0, 0});
  // The rectangle is measured from the pivot in canvas units; with the pivot at the lower left it
  // starts at zero.
  EXPECT_EQ(r.rect(), (Rect{{0, 0}, {200, 100}}));
  r.setSize({300, 100});
  // Size and size delta agree only because both anchors are at one point; with stretched anchors
  // the delta is relative to the parent's size.
  EXPECT_EQ(r.sizeDelta(), Vec2(300, 100));
}

TEST_F(UiTest, TemplateCopiesKeepTheirAnchoredPositionAndReparentingKeepsTheWorldPosition) {
  GameObject* proto = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  build([&](Scene& s, GameObject& c) {
    proto = &s.createTemplate("OuchText");
    RectTransform& r = rectOf(*proto);
    r.setAnchors({0.5f, 1}, {0.5f, 1});
    r.setPivot({0.5f, 1});
    r.setSizeDelta({400, 100});
    r.setAnchoredPosition({0, -100});
    left = &widget(c, "left", {-300, 0}, {400, 400});
    right = &widget(c, "right", {300, 0}, {400, 800});  // another size: another anchor point
  });
  GameObject& copy = world.scene().instantiate(*proto, &canvas->transform());
  frame();
  EXPECT_EQ(copy.getComponent<RectTransform>()->anchoredPosition(), Vec2(0, -100));
  // The anchor is the top centre at (540, 1920) units. Going down 100 gives 1820, which is 910
  // pixels.
  EXPECT_EQ(copy.transform().position(), Vec3(270, 910, 0));

  // Copies an object that has already been laid out, so its old place on screen must not carry
  // over to the new parent.
  GameObject& moved = world.scene().instantiate(copy, &left->transform());
  frame();
  EXPECT_EQ(moved.getComponent<RectTransform>()->anchoredPosition(), Vec2(0, -100))
      << "a fresh copy keeps its anchored position under a new parent";

  const Vec3 before = moved.transform().position();
  // The new parent is taller and elsewhere, so the two rules give different answers: the object
  // stands at (120, 530), while keeping the anchored position would put it at (420, 630).
  moved.transform().setParent(&right->transform());
  frame();
  EXPECT_EQ(moved.transform().position(), before) << "a laid-out object moved to another parent stays put";
}

// The class-level memo answers as dynamic_cast would, the first time and after.
TEST(HookClasses, KnowsHooksFromOtherComponentsByClass) {
  struct Hook : ComponentOf<Hook>, LayoutHook {
    void onLayout() override {}
  };
  struct Plain : ComponentOf<Plain> {};
  // Two objects of one class, so an answer remembered for the class must still be turned into the
  // right object's own hook.
  Hook hookA, hookB;
  Plain plain;
  HookClasses hooks;
  // The first round meets each class for the first time; the second relies on what was remembered,
  // including that Plain has no hook.
  for (int round = 0; round < 2; ++round) {
    // LayoutHook is the second base, so its address can differ from the component's. The cast
    // gives the adjusted pointer to compare with.
    EXPECT_EQ(hooks.hookOf(hookA), static_cast<LayoutHook*>(&hookA));
    EXPECT_EQ(hooks.hookOf(plain), nullptr);
    EXPECT_EQ(hooks.hookOf(hookB), static_cast<LayoutHook*>(&hookB));
  }
}

}  // namespace
}  // namespace cf::ui::testing
