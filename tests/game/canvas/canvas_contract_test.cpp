// The main canvas holds every object the game looks up, by name, by path and
// by child index, with the widgets and bindings the game expects there.
#include <gtest/gtest.h>

#include <set>

#include "canvas_fixture.h"
#include "flow/game_manager.h"
#include "platform/core/format.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/raycast.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/banner_backdrop.h"
#include "ui/cohort4ui.h"
#include "ui/money_increaser.h"
#include "ui/ui_manager.h"

namespace cf {
namespace {

using test::CanvasScene;

// True when the object itself carries a T; children are not searched, so a label inside a button
// does not make the button a Text.
template <class T>
bool has(GameObject& o) {
  return o.getComponent<T>() != nullptr;
}

TEST(CanvasContract, EveryPathTheGameUsesExistsWithItsWidget) {
  CanvasScene s;
  struct Expect {
    const char* path;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*check)(GameObject&);
  };
  // For objects that need no particular widget. The entry still tests something, since s.at()
  // fails the test when the path is missing.
  auto any = [](GameObject&) { return true; };
  auto text = [](GameObject& o) { return has<ui::Text>(o); };
  auto image = [](GameObject& o) { return has<ui::Image>(o); };
  auto button = [](GameObject& o) { return has<ui::Button>(o); };
  const Expect paths[] = {
      {"StorePanel", any},
      {"StorePanel2", any},
      {"TryAgain1", button},
      {"TryAgain1/Text", text},
      {"TryAgain2", any},
      {"LevelText", any},
      {"LevelText/LevelTextReal", text},
      {"LevelText/best", text},
      {"distpanel/highscore", any},
      {"distpanel/travelmoney", any},
      {"distpanel/dist", text},
      {"distpanel2", image},
      {"distpanel2/dist", text},
      {"distpanel2/flips", text},
      {"distpanel2/landingplus", text},
      {"distpanel2/Button", button},
      {"distpanel2/Button/bonuscoins", text},
      {"distpanel2/Button/bonusstore", text},
      {"TotalMoney/Image/MoneyInd", [](GameObject& o) { return has<ui::Text>(o) && has<game::MoneyIncreaser>(o); }},
      {"EnhancedUI", [](GameObject& o) { return has<game::cohort4UI>(o); }},
      {"EnhancedUI/Slider", [](GameObject& o) { return has<ui::Slider>(o); }},
      {"BadLanding", any},
      {"Jumper", [](GameObject& o) { return has<ui::PointerTrigger>(o) && has<ui::Image>(o); }},
      {"Settings", button},
      {"SettingsPanel/PanelVol/ImageOn", image},
      {"SettingsPanel/PanelHap/ImageOn", image},
      {"SettingsPanel/ButtonP", button},
      {"BarsGreen/MainSlider", [](GameObject& o) { return has<ui::Slider>(o); }},
      {"BarsGreen/level", text},
      {"BarsGreen/target", text},
      {"Speed", any},
      {"Volume", button},
      {"Tutorial/1", any},
      {"Tutorial/2", any},
      {"Tutorial/3", any},
      {"Tutorial/4", any},
  };
  // A missing widget is reported and the loop goes on, but a missing path makes s.at() throw,
  // which ends the test at the first one.
  for (const Expect& e : paths) EXPECT_TRUE(e.check(s.at(e.path))) << e.path << " lacks its widget";

  // Child-index paths.
  for (const char* side : {"ImageL", "ImageR"}) {
    // The first child of the first child. Putting another object in front of either one shifts the
    // index and breaks the lookup, even though the names stay the same.
    Transform* picture = s.at(std::string("EnhancedUI/") + side).transform().childAt({0, 0});
    ASSERT_NE(picture, nullptr) << side;
    EXPECT_TRUE(has<ui::Image>(picture->gameObject())) << side;
  }
  // Both switch rows share one shape: the scrollbar sits on the row's SwitchBlue object and its
  // knob two levels down, again reached by index.
  for (const char* row : {"SettingsPanel/PanelVol/SwitchBlue", "SettingsPanel/PanelHap/SwitchBlue"}) {
    GameObject& sw = s.at(row);
    EXPECT_TRUE(has<ui::Scrollbar>(sw)) << row;
    Transform* knob = sw.transform().childAt({0, 0});
    ASSERT_NE(knob, nullptr) << row;
    EXPECT_TRUE(has<ui::Image>(knob->gameObject())) << row;
  }
  EXPECT_TRUE(has<ui::Image>(s.at("Volume").transform().child(0)->gameObject()));
  EXPECT_NE(s.at("Speed").transform().child(0), nullptr);
  // One entry for each of the nine worlds the card can show.
  EXPECT_EQ(s.at("EnhancedUI").getComponent<game::cohort4UI>()->levels.size(), 9u);
  EXPECT_NE(s.scene().findObjectOfType<game::BannerBackdrop>(true), nullptr);
  EXPECT_NE(s.manager().getComponent<game::UIManager>(), nullptr);
}

TEST(CanvasContract, ObjectsFoundByNameAnywhere) {
  CanvasScene s;
  // Several of these sit under panels that start hidden, such as MainSlider in BarsGreen and
  // landingplus in distpanel2, so the search by name has to reach inactive objects too.
  for (const char* name : {"CanvasMain", "MainSlider", "LevelTextReal", "best", "travelmoney", "landingplus", "crown",
                           "TotalWon", "distpanel", "Volume", "Tutorial", "Points", "Reward"})
    EXPECT_NE(s.scene().find(name), nullptr) << name;

  // Coin labels hold their coin burst; the badge has a second image.
  GameObject& travel = *s.scene().find("travelmoney");
  // The two coin labels are built differently: travelmoney keeps its text in child 0 with the
  // burst below that text, while landingplus is the label itself, with the burst directly below it
  // and an image as child 0.
  GameObject& amount = travel.transform().child(0)->gameObject();
  EXPECT_TRUE(has<ui::Text>(amount));
  EXPECT_NE(amount.transform().find("MoneyCoinBlast")->gameObject().getComponent<render::ParticleSystem>(), nullptr);
  GameObject& plus = *s.scene().find("landingplus");
  EXPECT_NE(plus.transform().find("MoneyCoinBlast")->gameObject().getComponent<render::ParticleSystem>(), nullptr);
  EXPECT_TRUE(has<ui::Image>(plus.transform().child(0)->gameObject()));
  GameObject& crown = *s.scene().find("crown");
  EXPECT_TRUE(has<ui::Image>(crown) && has<ui::Image>(crown.transform().child(0)->gameObject()));
  GameObject& won = *s.scene().find("TotalWon");
  EXPECT_TRUE(has<ui::Text>(won) && has<game::MoneyIncreaser>(won));
  // Compares addresses, so a second object with the same name elsewhere would not pass.
  EXPECT_EQ(won.transform().parent(), &s.at("distpanel2/Button").transform());
  // The parent of the progress slider holds the level texts; the card is its sibling.
  EXPECT_EQ(s.scene().find("MainSlider")->transform().parent(), &s.at("BarsGreen").transform());
  // With a shared parent, hiding BarsGreen leaves the card's own visibility alone, and the
  // reverse.
  EXPECT_EQ(s.at("EnhancedUI").transform().parent(), s.at("BarsGreen").transform().parent());
}

TEST(CanvasContract, BothStoreLayoutsHoldSixItemsWithTheirParts) {
  CanvasScene s;
  // The second layout nests its items two levels down, while StorePanel holds them directly. From
  // here on both are handled as a plain list of six.
  Transform* list2 = s.at("StorePanel2").transform().child(1)->child(0);
  ASSERT_EQ(&list2->gameObject(), s.canvas().storeList2.get());
  for (Transform* panel : {&s.at("StorePanel").transform(), list2}) {
    // Stops the test here when the count is wrong, because the loop below dereferences child(i)
    // without a check.
    ASSERT_EQ(panel->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(panel->name() + " item " + std::to_string(i));
      Transform& item = *panel->child(i);
      GameObject& buy = item.child(0)->gameObject();
      EXPECT_EQ(buy.name(), "Button");
      EXPECT_TRUE(has<ui::Image>(buy));  // the CM panel colours child 0 of every item
      EXPECT_TRUE(has<ui::Image>(buy.transform().child(0)->gameObject()));
      GameObject& price = buy.transform().find("Text")->gameObject();
      EXPECT_TRUE(parseInt(price.getComponent<ui::Text>()->text()).has_value());  // the purchase reads it back
      // Exactly one binding, so that a click on a buy button makes one ClickStore call.
      const auto& bindings = buy.getComponent<ui::Button>()->onClick.bindings;
      ASSERT_EQ(bindings.size(), 1u);
      EXPECT_EQ(bindings[0].method, "ClickStore");
      // The argument ties the button to its place in the list: item 0 passes 0 and item 5 passes
      // 5. Reordering the items without their arguments would buy the wrong thing. std::get throws
      // if the argument holds another type than int.
      EXPECT_EQ(std::get<int>(bindings[0].arg), i);
      Transform* filler = item.find("Filler");
      ASSERT_NE(filler, nullptr);
      ASSERT_EQ(filler->childCount(), 18);
      for (int j = 0; j < 18; ++j) EXPECT_TRUE(has<ui::Image>(filler->child(j)->gameObject()));
      ASSERT_NE(item.find("noti"), nullptr);
      EXPECT_TRUE(has<ui::Image>(item.find("noti")->gameObject()));
      // True for items 0 to 4 when mulText is absent and for item 5 when it is present, so one
      // line checks both directions.
      EXPECT_EQ(item.find("mulText") != nullptr, i == 5);
    }
    EXPECT_TRUE(has<ui::Text>(panel->child(5)->find("mulText")->gameObject()));
  }
}

// Every binding names a method its target registers: the UIManager's own, or
// the GameManager's (which this scene leaves out, so its bindings are empty).
TEST(CanvasContract, EveryBindingNamesARegisteredMethod) {
  CanvasScene s;
  auto* ui = s.manager().getComponent<game::UIManager>();
  std::set<std::string> gameMethods, uiMethods;
  // Sorts a binding by its target and checks the name against that class's method table. The names
  // also go into two sets, where repeats collapse: the twelve buy buttons of both layouts leave a
  // single ClickStore.
  auto check = [&](const ui::Binding& b, const std::string& where) {
    if (b.target.get() == ui) {
      EXPECT_TRUE(game::UIManager::methods().has(b.method)) << where << ": " << b.method;
      uiMethods.insert(b.method);
    } else {
      // With no GameManager in the scene its bindings carry an empty target. A target that is set
      // but is not the UIManager therefore means a wiring mistake.
      EXPECT_FALSE(b.target) << where << " is bound to something unexpected";
      EXPECT_TRUE(game::GameManager::methods().has(b.method)) << where << ": " << b.method;
      gameMethods.insert(b.method);
    }
  };
  // The walk has to include inactive objects, because TryAgain1 and the settings panel start
  // hidden and hold buttons of their own.
  s.canvas().canvas->visitAll([&](const GameObject& o) {
    if (auto* b = o.getComponent<ui::Button>())
      for (const auto& binding : b->onClick.bindings) check(binding, o.name());
    if (auto* t = o.getComponent<ui::PointerTrigger>()) {
      for (const auto& binding : t->onDown.bindings) check(binding, o.name() + ".onDown");
      for (const auto& binding : t->onUp.bindings) check(binding, o.name() + ".onUp");
    }
  });
  const std::set<std::string> expected = {"ClickStore", "TryAgain", "Money", "Jump", "MouseDown", "MouseUp",
                                          "SwitchAudio"};
  // Equality works both ways: a method that lost its last binding fails here, and so does a newly
  // bound one until it is added to the list.
  EXPECT_EQ(gameMethods, expected);
  EXPECT_EQ(uiMethods, (std::set<std::string>{"PressSettings", "ChangeSetting", "PressPrivacy", "CloseButton"}));
  // The string argument tells the two switches apart, sfx for the sound row and haptic for the
  // other.
  for (auto [row, key] : {std::pair{"PanelVol", "sfx"}, std::pair{"PanelHap", "haptic"}}) {
    const auto& b = s.at(std::string("SettingsPanel/") + row + "/SwitchBlue").getComponent<ui::Button>()->onClick;
    ASSERT_EQ(b.bindings.size(), 1u) << row;
    EXPECT_EQ(std::get<std::string>(b.bindings[0].arg), key);
  }
  const auto& jumper = *s.at("Jumper").getComponent<ui::PointerTrigger>();
  // The order of the bindings is part of the contract: Jump comes before MouseDown on a press.
  ASSERT_EQ(jumper.onDown.bindings.size(), 2u);
  EXPECT_EQ(jumper.onDown.bindings[0].method, "Jump");
  EXPECT_EQ(jumper.onDown.bindings[1].method, "MouseDown");
  ASSERT_EQ(jumper.onUp.bindings.size(), 1u);
  EXPECT_EQ(jumper.onUp.bindings[0].method, "MouseUp");
}

TEST(CanvasContract, PanelsTheGameRevealsLaterStartHidden) {
  CanvasScene s;
  // activeSelf() reads the object's own flag and not its parents'. So distpanel/highscore must be
  // off by itself and stays hidden when distpanel is shown, and the four tutorial steps are off
  // while their parent Tutorial is on.
  for (const char* path : {"TryAgain1", "TryAgain2", "distpanel", "distpanel2", "distpanel/highscore", "BarsGreen",
                           "EnhancedUI", "BadLanding", "Speed", "SettingsPanel", "Tutorial/1", "Tutorial/2",
                           "Tutorial/3", "Tutorial/4", "distpanel2/flips", "distpanel2/Button/bonusstore"})
    EXPECT_FALSE(s.at(path).activeSelf()) << path;
  for (const char* path : {"Jumper", "LevelText", "TotalMoney", "Settings", "StorePanel", "Tutorial"})
    EXPECT_TRUE(s.at(path).activeSelf()) << path;
  // The collect button cannot be pressed until something makes it interactable.
  EXPECT_FALSE(s.at("distpanel2/Button").getComponent<ui::Button>()->interactable());
}

// Buttons on screen at the start take the pointer at their centre, and the
// rest of the screen goes to the launch area beneath them.
TEST(CanvasLayout, ButtonsLieOverTheLaunchArea) {
  CanvasScene s;
  s.at("StorePanel2").setActive(false);  // the game keeps one store layout
  s.frames(1);
  // The centres and the draw order are read straight after this, so the layout must already
  // reflect the store panel that was switched off.
  s.ui().layout();
  // The topmost graphic at a point may be a part of a button, such as its face or label, so
  // pointerTarget turns the graphic into the object that takes the pointer. Null means that
  // nothing was hit.
  auto targetAt = [&](Vec2 p) -> GameObject* {
    ui::Graphic* hit = ui::raycast(s.ui().drawOrder(), p);
    return hit ? ui::pointerTarget(*hit) : nullptr;
  };
  std::vector<GameObject*> buttons;
  // Unlike visitAll above, this walk leaves out hidden objects, whose buttons could not be hit.
  // Returning true lets it go on into the children. The visitor hands out const references, hence
  // the cast for centreOf.
  s.canvas().canvas->visit(false, [&](const GameObject& o) {
    if (o.getComponent<ui::Button>()) buttons.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  // A lower bound, so that a walk that finds no buttons cannot pass the loop below by doing
  // nothing.
  EXPECT_GE(buttons.size(), 8u);  // the settings button, the sound toggle and six buy buttons
  for (GameObject* b : buttons) EXPECT_EQ(targetAt(CanvasScene::centreOf(*b)), b) << b->name();
  // Three points clear of the buttons on the 540 x 960 screen, the first at its exact centre.
  for (Vec2 p : {Vec2(270, 480), Vec2(100, 700), Vec2(450, 300)})
    EXPECT_EQ(targetAt(p), &s.at("Jumper")) << p.x << ", " << p.y;
}

}  // namespace
}  // namespace cf
