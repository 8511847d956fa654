/*
 * Tests sliders, buttons, scrollbars and input fields, partly as bare objects but mostly on a
 * headless canvas driven by pointer and key events. Pointer events, text and keys are queued, so a
 * frame has to run before their results are read. Calls come back through listeners that fill
 * vectors or through bindings that reach a Receiver by method name. Screen positions are in pixels
 * while widget sizes are in canvas units of half a pixel, with the canvas centre at (270, 480).
 */
#include <cmath>

#include "platform/core/scene_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace cf::ui::testing {
namespace {

TEST(SliderValue, SetValueClampsRoundsAndReportsOnlyChanges) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float expected;
  };
  const Case cases[] = {
      {0, 500, false, 250.5f, 250.5f},
      {0, 500, false, -10, 0},
      {0, 500, false, 1e9f, 500},
      {0, 2000, true, 2.5f, 2},  // halves go to the even neighbour
      {0, 2000, true, 3.5f, 4},
      {0, 2000, true, 7.2f, 7},
      {0, 500, false, 100, 100},  // no change: nothing reported
      {-1, 1, false, NAN, -1},    // nonsense is the minimum
  };
  for (const Case& c : cases) {
    Slider s;
    s.setMaxValue(c.max);
    s.setMinValue(c.min);
    s.setWholeNumbers(c.whole);
    s.setValueWithoutNotify(100);
    const float start = s.value();
    std::vector<float> reported;
    s.onValueChanged.addListener([&](float v) { reported.push_back(v); });
    s.setValue(c.set);
    EXPECT_EQ(s.value(), c.expected) << c.set;
    // A report is expected only if the value moved: setting 100 on a slider at 100 gives an empty
    // list, setting 1e9 gives the single clamped value 500.
    EXPECT_EQ(reported, c.expected == start ? std::vector<float>{} : std::vector<float>{c.expected}) << c.set;
  }
}

TEST(SliderValue, NewLimitsReclampAndReport) {
  Slider s;
  s.setMaxValue(1500);
  s.setValue(1200);
  std::vector<float> reported;
  s.onValueChanged.addListener([&](float v) { reported.push_back(v); });
  // The value 1200 no longer fits, so lowering the limit changes it to 1000 and reports that once;
  // the listener was added after setValue(1200) and did not see it.
  s.setMaxValue(1000);
  EXPECT_EQ(s.value(), 1000);
  s.setValueWithoutNotify(0);
  EXPECT_EQ(reported, (std::vector<float>{1000}));
  EXPECT_EQ(s.normalizedValue(), 0);
  s.setMaxValue(0);
  EXPECT_EQ(s.normalizedValue(), 0) << "equal limits never divide by zero";
}

class Widgets : public UiTest {};

TEST_F(Widgets, ASliderDrivesItsFillAndFollowsTheDraggedPointer) {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  Receiver* game = nullptr;
  build([&](Scene& s, GameObject& c) {
    game = &s.createObject("GameManager").addComponent<Receiver>();
    GameObject& o = imageWidget(c, "MainSlider", {0, 0}, {800, 60});  // screen x 70 .. 470
    slider = &o.addComponent<Slider>();
    slider->setMaxValue(500);
    slider->setWholeNumbers(true);
    GameObject& area = widget(o, "Fill Area", {0, 0}, {0, 0});
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the area over the whole slider,
    // so the fill's anchors are fractions of the bar.
    area.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    GameObject& f = widget(area, "Fill", {0, 0}, {0, 0});
    f.addComponent<Image>(Color(0, 1, 0, 1)).setRaycastTarget(false);
    fill = f.getComponent<RectTransform>();
    slider->fillRect = Ref<RectTransform>(fill);
    slider->onValueChanged.bind(*game, "SetLevel");
  });
  slider->setValue(125);
  frame();
  EXPECT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_NEAR(fill->screenCorners()[2].x, 70 + 100, 1e-3f) << "the fill ends at a quarter of the bar";

  // 300 pixels into a 400 pixel bar is 0.75, and 0.75 * 500 = 375.
  press({70 + 300, 480});
  frame();
  EXPECT_EQ(slider->value(), 375);
  move({600, 480});
  frame();
  EXPECT_EQ(slider->value(), 500) << "dragging past the end clamps";
  release({600, 480});
  frame();
  // std::to_string prints a float with six decimals. The call from setValue comes first; the
  // release adds none, as the value stays at 500.
  EXPECT_EQ(game->calls, (std::vector<std::string>{"SetLevel 125.000000", "SetLevel 375.000000", "SetLevel 500.000000"}))
      << "the binding gets the new value";

  slider->setInteractable(false);
  // At x = 80 an active slider would drop to about 12, so an unchanged 500 shows that the tap was
  // ignored.
  tap({80, 480});
  EXPECT_EQ(slider->value(), 500);
}

TEST_F(Widgets, AButtonClickCallsTheBoundMethodWithItsArgument) {
  Receiver* game = nullptr;
  Button* buy = nullptr;
  build([&](Scene& s, GameObject& c) {
    game = &s.createObject("GameManager").addComponent<Receiver>();
    buy = &imageWidget(c, "Button", {0, 0}, {300, 120}).addComponent<Button>();
    buy->onClick.bind(*game, "ClickStore", 3);
    buy->onClick.bind(*game, "ChangeSetting", std::string("sfx"));
  });
  tap({270, 480});
  EXPECT_EQ(game->calls, (std::vector<std::string>{"ClickStore 3", "ChangeSetting sfx"}));

  buy->setInteractable(false);
  tap({270, 480});
  EXPECT_EQ(game->calls.size(), 2u);
  EXPECT_EQ(buy->gameObject().getComponent<Image>()->tint(), buy->colors.disabled);
}

TEST_F(Widgets, ButtonTintMultipliesTheImageColourByState) {
  Button* button = nullptr;
  Image* image = nullptr;
  build([&](Scene&, GameObject& c) {
    GameObject& o = imageWidget(c, "Button", {0, 0}, {300, 120});
    image = o.getComponent<Image>();
    image->setColor({1, 0.5f, 0, 1});
    button = &o.addComponent<Button>();
  });
  frame();
  EXPECT_EQ(image->drawnColor(), Color(1, 0.5f, 0, 1));
  press({270, 480});
  frame();
  // The pressed tint multiplies the image's channels: 1 * 0.78 = 0.78 for red and 0.5 * 0.78 =
  // 0.39 for green.
  EXPECT_NEAR(image->drawnColor().r, 0.78f, 1e-6f);
  EXPECT_NEAR(image->drawnColor().g, 0.39f, 1e-6f);
  EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 1)) << "the game's colour is left alone";
  release({270, 480});
  frame();
  EXPECT_EQ(image->drawnColor(), Color(1, 0.5f, 0, 1));
}

TEST_F(Widgets, ButtonBindingsAreRemappedInTemplateCopies) {
  GameObject* proto = nullptr;
  build([&](Scene& s, GameObject&) {
    proto = &s.createTemplate("RV_1");
    rectOf(*proto).setSizeDelta({300, 120});
    proto->addComponent<Image>();
    auto& own = proto->addComponent<Receiver>();
    // The target is a component of the template itself, so instantiate has to point the copy's
    // binding at the copy's own Receiver; otherwise the tap would call Jump on the template.
    proto->addComponent<Button>().onClick.bind(own, "Jump");
  });
  GameObject& offer = world.scene().instantiate(*proto, &canvas->transform());
  int listened = 0;
  proto->getComponent<Button>()->onClick.addListener([&] { ++listened; });
  tap({270, 480});
  EXPECT_EQ(offer.getComponent<Receiver>()->calls, (std::vector<std::string>{"Jump"}));
  EXPECT_TRUE(proto->getComponent<Receiver>()->calls.empty());
  EXPECT_EQ(listened, 0);
}

TEST_F(Widgets, AScrollbarSwitchSnapsToItsTwoEnds) {
  Scrollbar* bar = nullptr;
  RectTransform* handle = nullptr;
  build([&](Scene&, GameObject& c) {
    GameObject& o = imageWidget(c, "SwitchBlue", {0, 0}, {200, 80});  // screen x 220 .. 320
    bar = &o.addComponent<Scrollbar>();
    bar->setNumberOfSteps(2);
    GameObject& area = widget(o, "Sliding Area", {0, 0}, {0, 0});
    area.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    GameObject& knob = widget(area, "Handle", {0, 0}, {0, 0});
    handle = knob.getComponent<RectTransform>();
    bar->handleRect = Ref<RectTransform>(handle);
  });
  std::vector<float> reported;
  bar->onValueChanged.addListener([&](float v) { reported.push_back(v); });
  bar->setValue(0.7f);
  EXPECT_EQ(bar->value(), 1);
  // With two steps the handle covers half the bar, so at value 1 its anchors run from 0.5 to 1.
  EXPECT_EQ(handle->anchorMin().x, 0.5f);
  EXPECT_EQ(handle->anchorMax().x, 1.0f);
  // 10 of 100 pixels from the left snaps to 0; the next tap, at 90 of 100, snaps to 1.
  tap({230, 480});
  EXPECT_EQ(bar->value(), 0);
  tap({310, 480});
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(reported, (std::vector<float>{1, 0, 1}));
}

class Fields : public UiTest {
 protected:
  // Builds a scene whose field is centred on the screen, so a tap at (270, 480) focuses it. The
  // image named elsewhere lies 500 units higher, which is 250 pixels, so its centre is at (270,
  // 730).
  InputField* makeField(ContentType type) {
    InputField* field = nullptr;
    build([&](Scene&, GameObject& c) {
      GameObject& o = imageWidget(c, "level", {0, 0}, {400, 100});
      field = &o.addComponent<InputField>();
      field->setContentType(type);
      GameObject& t = widget(o, "Text", {0, 0}, {380, 90});
      field->textComponent = Ref<Text>(t.addComponent<Text>());
      GameObject& hint = widget(o, "Placeholder", {0, 0}, {380, 90});
      field->placeholder = Ref<Graphic>(hint.addComponent<Text>("Enter level"));
      widget(c, "elsewhere", {0, 500}, {400, 100}).addComponent<Image>();
    });
    return field;
  }
};

TEST_F(Fields, TypingFiltersByContentTypeAndEndsOnEnter) {
  struct Case {
    ContentType type;
    const char* typed;
    const char* expected;
  };
  // A minus is kept at the front only, so 4-2 becomes 42; a decimal keeps its first point and
  // drops the second; the tab is dropped from standard text.
  const Case cases[] = {
      {ContentType::IntegerNumber, "-1a2.5", "-125"},
      {ContentType::IntegerNumber, "4-2", "42"},
      {ContentType::DecimalNumber, "-1.5.7", "-1.57"},
      {ContentType::Standard, "ff00\tffAA", "ff00ffAA"},
  };
  for (const Case& c : cases) {
    InputField* field = makeField(c.type);
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    tap({270, 480});
    ASSERT_TRUE(field->isFocused());
    ui->pushText(c.typed);
    // Queued for the same frame as the text: the characters are applied first and Enter then ends
    // the edit with the filtered text.
    ui->pushKey(EditKey::Enter);
    frame();
    EXPECT_EQ(field->text(), c.expected) << c.typed;
    EXPECT_EQ(field->textComponent->text(), c.expected);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{c.expected}));
  }
}

TEST_F(Fields, EditingKeysAPressElsewhereAndEscape) {
  InputField* field = makeField(ContentType::IntegerNumber);
  field->setText("12");
  frame();
  EXPECT_FALSE(field->placeholder->enabled());
  std::vector<std::string> changes, ended;
  field->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

  tap({270, 480});
  // Home puts the 9 before 12, giving 912; End and Backspace then remove the 2, leaving 91.
  ui->pushKey(EditKey::Home);
  ui->pushText("9");
  ui->pushKey(EditKey::End);
  ui->pushKey(EditKey::Backspace);
  frame();
  EXPECT_EQ(field->text(), "91");
  tap({270, 730});  // on another widget: the edit ends there
  EXPECT_EQ(ended, (std::vector<std::string>{"91"}));

  tap({270, 480});
  ui->pushKey(EditKey::Backspace);
  ui->pushKey(EditKey::Backspace);
  frame();
  EXPECT_TRUE(field->placeholder->enabled()) << "the hint shows while the text is empty";
  ui->pushKey(EditKey::Escape);
  frame();
  EXPECT_EQ(field->text(), "91") << "Escape restores the text the edit began with";
  // The initial 12 is missing because the listeners were added after setText. Restoring the text
  // on Escape counts as a change, hence the last 91.
  EXPECT_EQ(changes, (std::vector<std::string>{"912", "91", "9", "", "91"}));
  EXPECT_EQ(ended.back(), "91");

  field->setInteractable(false);
  tap({270, 480});
  EXPECT_FALSE(field->isFocused());
}

TEST_F(Widgets, TheSceneDumpShowsTheVisibleState) {
  build([&](Scene&, GameObject& c) {
    widget(c, "best", {0, 300}, {600, 200}).addComponent<Text>("Best:\n300 ft");
    GameObject& s = imageWidget(c, "MainSlider", {0, 0}, {800, 60});
    s.getComponent<Image>()->setColor({0, 1, 0, 1});
    auto& slider = s.addComponent<Slider>();
    slider.setMaxValue(500);
    slider.setValue(120);
  });
  frame();
  const std::string dump = dumpObject(*canvas);
  // In a raw literal \n is a backslash and an n, which is how JSON escapes the line break in the
  // label.
  for (const char* expected : {R"("text":"Best:\n300 ft")", R"("value":120)", R"("maxValue":500)",
                               R"("color":[0,1,0,1])", R"("type":"Slider","enabled":true)"})
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

}  // namespace
}  // namespace cf::ui::testing
