#include "scenes/canvas_main.h"

#include <array>
#include <cassert>
#include <string>

#include "flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ui_kit.h"
#include "ui/banner_backdrop.h"
#include "ui/cohort4ui.h"
#include "ui/flashing_sc.h"
#include "ui/insidetextsc.h"
#include "ui/marker_labels.h"
#include "ui/money_increaser.h"
#include "ui/panel_intro.h"
#include "ui/ui_manager.h"
#include "world/cohort_delete.h"
#include "world/cohort_sc2.h"

namespace cf::scenes {

namespace {

using ui::SpriteKind;
using ui::TextAnchor;

// Palette ------------------------------------------------------------------
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kInkDark{0.12f, 0.14f, 0.22f, 1};
constexpr Color kPanel{0.09f, 0.11f, 0.19f, 1};  // solid: no scenery shows through the HUD
constexpr Color kEdge{0.05f, 0.06f, 0.12f, 0.9f};  // the outline of labels over the scene
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kGreen{0.20f, 0.78f, 0.36f, 1};
constexpr Color kGold{1, 0.78f, 0.16f, 1};
constexpr Color kRed{0.93f, 0.27f, 0.25f, 1};
constexpr Color kPip{0.30f, 0.32f, 0.38f, 1};
constexpr Color kClear{0, 0, 0, 0};
// Starting colours that the CM panel's colour keys would give on a fresh
// install, so the canvas looks the same with or without the panel.
constexpr Color kSettingsGreen{0, 200 / 255.0f, 0, 1};
constexpr Color kStoreButton{1, 123 / 255.0f, 0, 123 / 255.0f};

// Where the publisher's banner covers the bottom of the screen (canvas units).
constexpr float kBannerSpace = 170;

// A dark edge round a label that lies over the scene, in proportion to its size
// (thicker for small print, which a thin edge does not lift off white snow).
ui::Text& edged(GameObject& o, float width = 0.07f) {
  auto* t = o.getComponent<ui::Text>();
  assert(t && "edged() takes a label");
  t->setOutline(kEdge, t->fontSize() * width);
  return *t;
}

// A burst of coins played by the reward.
void coinBlast(Scene& s, Transform& parent) {
  GameObject& o = node(s, parent, "MoneyCoinBlast", centred(Vec2(0), Vec2(10)));
  render::ParticleSettings p;
  p.duration = 0.6f;
  p.looping = false;
  p.playOnAwake = false;
  p.emissionRate = 0;
  p.bursts = {{0, 24}};
  p.lifetime = {0.5f, 0.8f};
  p.speed = {3, 6};
  p.size = {0.3f, 0.5f};
  p.startColor = kGold;
  p.startColorAlt = Color(1, 0.92f, 0.5f, 1);
  p.gravityModifier = 0.6f;
  p.shape = render::EmitShape::Point;
  p.colorOverLifeEnd = Color(1, 1, 1, 0);
  o.addComponent<render::ParticleSystem>(p);
}

// The launch area: the whole screen, beneath every button.
void buildJumper(Scene& s, Transform& canvas, Behaviour* gm) {
  GameObject& jumper = node(s, canvas, "Jumper", filling());
  paint(jumper, kClear, SpriteKind::Solid, true);
  auto& trigger = jumper.addComponent<ui::PointerTrigger>();
  bindCall(trigger.onDown, gm, "Jump");
  bindCall(trigger.onDown, gm, "MouseDown");
  bindCall(trigger.onUp, gm, "MouseUp");
}

// Readings of the distance markers in view, under every panel; the behaviour
// places them by the markers each frame.
game::MarkerLabels& buildMarkerLabels(Scene& s, Transform& canvas) {
  GameObject& holder = node(s, canvas, "MarkerLabels", filling());
  auto& labels = holder.addComponent<game::MarkerLabels>();
  for (int i = 0; i < 6; ++i) {
    GameObject& l = label(s, holder.transform(), "Reading", anchored({0, 0}, {0.5f, 0.5f}, {0, 0}, {300, 80}), "0 ft", 56,
                          kInk, true);
    edged(l);
    l.setActive(false);
    labels.labels.emplace_back(l);
  }
  return labels;
}

// Hints "1" to "4", shown one at a time by the game. The first one holds
// two texts: "Tap" for tapping to jump, and the hold scheme's hint, which
// says "Hold\nto aim" in cohort "TapnHold" and takes the place of "Tap"
// there (in every other cohort it removes itself).
void buildTutorial(Scene& s, Transform& canvas) {
  GameObject& tutorial = node(s, canvas, "Tutorial", filling());
  const std::array<const char*, 4> hints = {"Tap to jump", "Tap to let go", "Hold to flip", "Hold to flip again"};
  for (int i = 0; i < 4; ++i) {
    // Low on the screen: the camera keeps the flying minion near the middle.
    // The first one, before the jump, goes between "Best" and the hero: low,
    // it lay over the head of the aim arrow.
    const Box place = i == 0 ? pinned({0.5f, 1}, {0, -335}, {760, 150})
                             : pinned({0.5f, 0}, {0, kBannerSpace + 330}, {760, 150});
    GameObject& hint = node(s, tutorial.transform(), std::to_string(i + 1), place);
    paint(hint, kShade).setCornerRadius(40);
    GameObject& text = label(s, hint.transform(), i == 0 ? "Tap" : "Text", filling(), hints[i], 76, kInk, true);
    edged(text);
    if (i == 0) {
      text.addComponent<game::FlashingSc>();
      GameObject& hold = label(s, hint.transform(), "Hold", filling(), hints[i], 64, kInk, true);
      edged(hold);
      hold.addComponent<game::CohortDelete>().cohortname = "TapnHold";
      hold.addComponent<game::CohortSc2>();
    }
    hint.setActive(false);
  }
}

// Level number and best distance, top centre. Authored at twice its size and
// shown at half scale (the CM panel's default for it), "best" likewise.
void buildLevelText(Scene& s, Transform& canvas) {
  GameObject& level = node(s, canvas, "LevelText", pinned({0.5f, 1}, {0, -40}, {560, 260}), 0.5f);
  paint(level, kPanel).setCornerRadius(60);
  label(s, level.transform(), "Caption", pinned({0.5f, 1}, {0, -18}, {500, 80}), "LEVEL", 64, kGold, true);
  label(s, level.transform(), "LevelTextReal", pinned({0.5f, 0}, {0, 14}, {500, 160}), "1", 150, kInk, true);
  GameObject& best = node(s, level.transform(), "best", anchored({0.5f, 0}, {0.5f, 1}, {0, -30}, {1100, 340}), 0.5f);
  write(best, "Best:\n0 ft", 130, kInk, true).setLineSpacing(0.95f);
  edged(best, 0.12f);  // a quarter of its authored size on screen
}

// The level progress bar, shown in flight: level number, bar, goal in feet.
// Authored at 1 / 1.2 of its size, shown at 1.2 (the CM panel's default).
void buildBarsGreen(Scene& s, Transform& canvas) {
  GameObject& bars = node(s, canvas, "BarsGreen", pinned({0.5f, 1}, {0, -60}, {760, 100}), 1.2f);
  paint(bars, kPanel).setCornerRadius(50);
  GameObject& slider = node(s, bars.transform(), "MainSlider", centred({0, 0}, {500, 34}));
  auto& bar = slider.addComponent<ui::Slider>();
  bar.setMaxValue(500);
  paint(node(s, slider.transform(), "Background", filling()), Color(0, 0, 0, 0.45f)).setCornerRadius(17);
  GameObject& area = node(s, slider.transform(), "Fill Area", filling());
  GameObject& fill = node(s, area.transform(), "Fill", filling());
  paint(fill, kGreen).setCornerRadius(17);
  bar.fillRect = ui::rectOf(fill);
  label(s, slider.transform(), "Count", filling(), "0/500", 24, kInk, true).addComponent<game::insidetextsc>();
  GameObject& levelDisc = node(s, bars.transform(), "LevelDisc", pinned({0, 0.5f}, {14, 0}, {86, 86}));
  paint(levelDisc, kGreen, SpriteKind::Circle);
  label(s, bars.transform(), "level", pinned({0, 0.5f}, {14, 0}, {86, 86}), "1", 50, kInk, true);
  GameObject& goalDisc = node(s, bars.transform(), "GoalDisc", pinned({1, 0.5f}, {-14, 0}, {120, 86}));
  paint(goalDisc, kGold).setCornerRadius(43);
  label(s, bars.transform(), "target", pinned({1, 0.5f}, {-14, 0}, {120, 86}), "500", 42, kInkDark, true);
  bars.setActive(false);
}

// The coin balance, top right.
GameObject& buildTotalMoney(Scene& s, Transform& canvas) {
  GameObject& total = node(s, canvas, "TotalMoney", pinned({1, 1}, {-30, -36}, {340, 116}));
  paint(total, kPanel).setCornerRadius(58);
  GameObject& coin = node(s, total.transform(), "Image", pinned({0, 0.5f}, {14, 0}, {88, 88}));
  paint(coin, kGold, SpriteKind::Circle);
  GameObject& money = label(s, coin.transform(), "MoneyInd", anchored({1, 0.5f}, {0, 0.5f}, {20, 0}, {220, 100}), "0",
                            60, kInk, true, TextAnchor::MiddleLeft);
  money.addComponent<game::MoneyIncreaser>();
  label(s, coin.transform(), "Mark", filling(), "C", 56, Color(0.6f, 0.4f, 0, 1), true);
  return total;
}

// The settings button and the sound toggle, top left.
void buildCornerButtons(Scene& s, Transform& canvas, game::UIManager& ui, Behaviour* gm) {
  GameObject& settings = button(s, canvas, "Settings", pinned({0, 1}, {30, -36}, {124, 124}), kSettingsGreen, &ui,
                                "PressSettings");
  label(s, settings.transform(), "Icon", filling(), "\u2699", 86, kInk, true);
  GameObject& volume = button(s, canvas, "Volume", pinned({0, 1}, {30, -180}, {124, 124}), kPanel, gm, "SwitchAudio");
  paint(node(s, volume.transform(), "On", centred({0, 0}, {96, 96})), kGreen, SpriteKind::Circle);
  label(s, volume.transform(), "Icon", filling(), "\u266A", 70, kInk, true);
}

// The store items ----------------------------------------------------------

struct StoreItemDef {
  const char* label;
  const char* icon;
};
constexpr std::array<StoreItemDef, 6> kStoreItems = {{
    {"Height", "\u2191"},
    {"Power", "\u27A4"},
    {"Flip", "\u21BB"},
    {"Boost", "\u26A1"},
    {"Hands", "\u263B"},
    {"Coins", ""},  // the multiplier text "mulText" stands in for the icon
}};

// Where the parts of an item sit; the row and the list use different shapes.
struct ItemLayout {
  Vec2 size;
  Box button, face, name, icon, price, pips, noti;
  int pipColumns;
  float pipStep;
  bool backed;  // a backing of its own (the list has one for all)
};

// A tall card in the row of six.
const ItemLayout kRowItem{
    {216, 400},
    centred({0, 40}, {206, 310}),
    centred({0, 36}, {186, 226}),
    pinned({0.5f, 1}, {0, -14}, {180, 50}),
    centred({0, -10}, {180, 110}),
    pinned({0.5f, 0}, {0, 6}, {180, 64}),
    centred({0, -160}, {198, 48}),
    pinned({1, 1}, {14, 52}, {54, 54}),  // over the card's corner, clear of its title
    9,
    22,
    true,
};
// A wide row in the upgrades list (cohort "UpgradesUI"), 300 units a step.
const ItemLayout kListItem{
    {340, 290},
    centred({0, 18}, {330, 240}),
    centred({-48, 12}, {214, 200}),
    pinned({0.5f, 1}, {0, -12}, {200, 50}),
    centred({0, -14}, {200, 96}),
    pinned({1, 0.5f}, {-8, 0}, {96, 80}),
    centred({0, -122}, {330, 36}),
    pinned({1, 1}, {6, 6}, {54, 54}),
    18,
    18,
    false,
};

// One upgrade: child 0 "Button" (child 0 its face image, child "Text" the
// price), child 1 "Filler" with 18 pips, child 2 "noti", and on item 5 "mulText".
GameObject& buildStoreItem(Scene& s, Transform& parent, int index, const Box& place, const ItemLayout& l,
                           Behaviour* gm) {
  const StoreItemDef& def = kStoreItems[index];
  GameObject& item = node(s, parent, "Item" + std::to_string(index), place);
  // Each card has its own backing: the game shows the items one by one as
  // attempts go by, and one wide backing stood mostly empty behind two cards.
  if (l.backed) paint(item, Color(0, 0, 0, 0.3f)).setCornerRadius(30);
  GameObject& buy = button(s, item.transform(), "Button", l.button, kStoreButton, gm, "ClickStore", index);
  GameObject& face = node(s, buy.transform(), "Face", l.face);
  paint(face, kInk).setCornerRadius(18);
  label(s, buy.transform(), "Text", l.price, "100", 50, kInk, true);
  label(s, face.transform(), "Name", l.name, def.label, 38, kInkDark, true);
  if (*def.icon) label(s, face.transform(), "Icon", l.icon, def.icon, 88, kInkDark, true);

  GameObject& filler = node(s, item.transform(), "Filler", l.pips);
  const int rows = (18 + l.pipColumns - 1) / l.pipColumns;
  for (int j = 0; j < 18; ++j) {
    const float x = (j % l.pipColumns - (l.pipColumns - 1) * 0.5f) * l.pipStep;
    const float y = ((rows - 1) * 0.5f - j / l.pipColumns) * l.pipStep;
    paint(node(s, filler.transform(), std::to_string(j), centred({x, y}, Vec2(l.pipStep - 5))), kPip,
          SpriteKind::Circle);
  }

  GameObject& noti = node(s, item.transform(), "noti", l.noti);
  paint(noti, kRed, SpriteKind::Circle);
  label(s, noti.transform(), "Mark", filling(), "!", 40, kInk, true);
  noti.setActive(false);

  if (index == 5) {
    // On the face, where the other items have their icon.
    label(s, item.transform(), "mulText", centred(l.button.pos + l.face.pos + l.icon.pos, l.icon.size), "x1", 80,
          kInkDark, true);
  }
  return item;
}

// The row of six across the bottom, above the banner. Authored at 4/3 of its
// size and shown at 0.75 (the CM panel's default for it).
GameObject& buildStorePanel(Scene& s, Transform& canvas, Behaviour* gm) {
  GameObject& panel = node(s, canvas, "StorePanel", pinned({0.5f, 0}, {0, kBannerSpace}, {1400, 440}), 0.75f);
  for (int i = 0; i < 6; ++i)
    buildStoreItem(s, panel.transform(), i, centred({(i - 2.5f) * 228, 0}, kRowItem.size), kRowItem, gm);
  return panel;
}

// The upgrades list of cohort "UpgradesUI" down the left side; the game grows
// the list by 300 units per two attempts.
GameObject& buildStorePanel2(Scene& s, Transform& canvas, Behaviour* gm, Ref<GameObject>& list) {
  GameObject& panel = node(s, canvas, "StorePanel2", pinned({0, 1}, {20, -330}, {380, 1400}));
  label(s, panel.transform(), "Title", pinned({0.5f, 1}, {0, 0}, {360, 70}), "UPGRADES", 52, kGold, true);
  GameObject& scroll = node(s, panel.transform(), "Scroll", pinned({0.5f, 1}, {0, -80}, {360, 1320}));
  GameObject& items = node(s, scroll.transform(), "List", pinned({0.5f, 1}, {0, 0}, {360, 1800}));
  paint(items, Color(0, 0, 0, 0.3f)).setCornerRadius(30);
  for (int i = 0; i < 6; ++i)
    buildStoreItem(s, items.transform(), i, pinned({0.5f, 1}, {0, -5 - 300.0f * i}, kListItem.size), kListItem, gm);
  list = items;
  return panel;
}

// The continue buttons.
GameObject& buildTryAgain(Scene& s, Transform& canvas, Behaviour* gm) {
  // Second way on after a give-up: a tap anywhere.
  GameObject& anywhere = node(s, canvas, "TryAgain2", filling());
  paint(anywhere, kClear, SpriteKind::Solid, true);
  bindCall(anywhere.addComponent<ui::Button>().onClick, gm, "TryAgain");
  edged(label(s, anywhere.transform(), "Text", pinned({0.5f, 0}, {0, kBannerSpace + 260}, {900, 80}),
              "Tap anywhere to try again", 46, kInk, true));
  anywhere.setActive(false);

  GameObject& next = button(s, canvas, "TryAgain1", pinned({0.5f, 0}, {0, kBannerSpace + 80}, {620, 170}), kGreen, gm,
                            "TryAgain");
  label(s, next.transform(), "Text", filling(), "Continue", 76, kInk, true);
  next.setActive(false);
  return next;
}

// The flight distance and, after the landing, the distance coins and a new best.
void buildDistPanel(Scene& s, Transform& canvas) {
  GameObject& panel = node(s, canvas, "distpanel", pinned({0.5f, 1}, {0, -170}, {800, 400}));
  // Keeps the white distance readable over a pale sky.
  paint(node(s, panel.transform(), "Back", pinned({0.5f, 1}, {0, 0}, {560, 150})), kPanel).setCornerRadius(75);
  GameObject& dist = label(s, panel.transform(), "dist", pinned({0.5f, 1}, {0, 0}, {800, 150}), "0 ft", 124, kInk, true);
  dist.transform().setLocalScale(Vec3(0.5f));
  GameObject& best = label(s, panel.transform(), "highscore", pinned({0.5f, 1}, {0, -150}, {600, 70}), "NEW BEST!", 56,
                           kGold, true);
  edged(best);
  best.setActive(false);
  GameObject& money = node(s, panel.transform(), "travelmoney", pinned({0.5f, 1}, {0, -230}, {340, 100}));
  paint(money, kPanel).setCornerRadius(50);
  GameObject& amount = label(s, money.transform(), "Text", pinned({1, 0.5f}, {-24, 0}, {220, 90}), "0", 60, kInk, true,
                             TextAnchor::MiddleRight);
  coinBlast(s, amount.transform());
  paint(node(s, money.transform(), "Coin", pinned({0, 0.5f}, {16, 0}, {72, 72})), kGold, SpriteKind::Circle);
  panel.setActive(false);
}

// The landing result: grade, flips, badge, landing coins and the collect
// button with the reward. Children 0 to 3 are the small parts the CM panel
// scales together; "Button" is authored at 1 / 1.875 of its size.
void buildDistPanel2(Scene& s, Transform& canvas, Behaviour* gm) {
  GameObject& panel = node(s, canvas, "distpanel2", centred({0, 140}, {820, 620}));
  paint(panel, kPanel).setCornerRadius(48);
  panel.addComponent<game::PanelIntro>();  // the landing shows first
  label(s, panel.transform(), "dist", pinned({0.5f, 1}, {40, -40}, {420, 150}), "?/10", 120, kInk, true);

  GameObject& flips = node(s, panel.transform(), "flips", pinned({0.5f, 1}, {0, -200}, {300, 64}));
  write(flips, "", 40, kInk, true);
  paint(node(s, flips.transform(), "Badge", filling()), Color(0.55f, 0.35f, 0.95f, 1)).setCornerRadius(32);
  label(s, flips.transform(), "Caption", filling(), "FLIP BONUS", 40, kInk, true);
  flips.setActive(false);

  GameObject& crown = node(s, panel.transform(), "crown", pinned({0.5f, 1}, {-250, -45}, {140, 140}));
  // A medal, so the dark bronze of a low grade reads on the dark panel too;
  // the star in the panel's navy reads on every grade's face.
  paint(crown, kGold, SpriteKind::Medal);
  auto& glow = paint(node(s, crown.transform(), "Glow", centred({0, 0}, {110, 110})), Color(1, 1, 1, 0.55f),
                     SpriteKind::Circle);
  glow.setEnabled(false);
  label(s, crown.transform(), "Star", filling(), "\u2605", 96, kPanel, true);

  GameObject& plus = label(s, panel.transform(), "landingplus", centred({40, -10}, {360, 90}), "+0", 70, kGold, true,
                           TextAnchor::MiddleLeft);
  paint(node(s, plus.transform(), "Coin", pinned({0, 0.5f}, {-84, 0}, {64, 64})), kGold, SpriteKind::Circle);
  coinBlast(s, plus.transform());

  GameObject& collect = button(s, panel.transform(), "Button", centred({0, -170}, {300, 92}), kInk, gm, "Money");
  collect.transform().setLocalScale(Vec3(1.875f));
  collect.getComponent<ui::Button>()->setInteractable(false);
  label(s, collect.transform(), "Caption", pinned({0.5f, 1}, {0, -6}, {280, 30}), "COLLECT", 20, kGreen, true);
  GameObject& won = label(s, collect.transform(), "TotalWon", centred({-10, -8}, {200, 50}), "0", 40, kInkDark, true);
  won.addComponent<game::MoneyIncreaser>();
  label(s, collect.transform(), "bonuscoins", pinned({1, 0.5f}, {-10, -8}, {70, 40}), "x1", 26, kGreen, true)
      .getComponent<ui::Text>()
      ->setEnabled(false);
  GameObject& bonus = label(s, collect.transform(), "bonusstore", pinned({0.5f, 0}, {0, -28}, {280, 28}), "+0", 22,
                            kGold, true);
  bonus.setActive(false);
  panel.setActive(false);
}

// The world-progress card of cohort "Enhanced".
void buildEnhancedUI(Scene& s, Transform& canvas) {
  GameObject& card = node(s, canvas, "EnhancedUI", centred({0, -330}, {780, 240}));
  paint(card, kPanel).setCornerRadius(40);
  auto& worlds = card.addComponent<game::cohort4UI>();
  worlds.levels = worldPictures();
  GameObject& slider = node(s, card.transform(), "Slider", centred({0, -70}, {380, 30}));
  auto& bar = slider.addComponent<ui::Slider>();
  bar.setInteractable(false);
  paint(node(s, slider.transform(), "Background", filling()), Color(0, 0, 0, 0.45f)).setCornerRadius(15);
  GameObject& fill = node(s, slider.transform(), "Fill", filling());
  paint(fill, kGreen).setCornerRadius(15);
  bar.fillRect = ui::rectOf(fill);
  for (const char* side : {"ImageL", "ImageR"}) {
    const float x = side[5] == 'L' ? -280 : 280;
    GameObject& holder = node(s, card.transform(), side, centred({x, 0}, {180, 180}));
    GameObject& frame = node(s, holder.transform(), "Frame", filling());
    paint(frame, kInk).setCornerRadius(24);
    paint(node(s, frame.transform(), "Picture", centred({0, 0}, {160, 160})), kGreen, SpriteKind::Picture);
  }
  label(s, card.transform(), "Caption", centred({0, 30}, {380, 70}), "NEXT WORLD", 44, kGold, true);
  card.setActive(false);
}

// Small indicators: the bad-landing label and the swing-speed dial.
void buildIndicators(Scene& s, Transform& canvas) {
  GameObject& bad = label(s, canvas, "BadLanding", centred({0, 420}, {800, 120}), "Bad landing!", 90, kRed, true);
  edged(bad);
  bad.setActive(false);

  GameObject& dial = node(s, canvas, "Speed", pinned({1, 0.5f}, {-40, 260}, {220, 220}));
  paint(dial, kPanel, SpriteKind::Circle);
  GameObject& needle = node(s, dial.transform(), "Needle", anchored({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {14, 92}));
  paint(needle, kRed, SpriteKind::Solid);
  paint(node(s, dial.transform(), "Hub", centred({0, 0}, {34, 34})), kInk, SpriteKind::Circle);
  label(s, dial.transform(), "Caption", pinned({0.5f, 0}, {0, 18}, {200, 40}), "SPEED", 30, kInk, true);
  dial.setActive(false);
}

// A row of the settings panel: label, "ImageOn" and the switch "SwitchBlue"
// (a two-position scroll bar whose knob is child 0 of child 0).
void buildSettingsRow(Scene& s, Transform& panel, const char* name, const char* caption, const char* icon, float y,
                      game::UIManager& ui, const char* key) {
  GameObject& row = node(s, panel, name, centred({0, y}, {680, 140}));
  GameObject& iconBack = node(s, row.transform(), "Icon", pinned({0, 0.5f}, {0, 0}, {110, 110}));
  paint(iconBack, Color(0.3f, 0.32f, 0.4f, 1), SpriteKind::Circle);
  paint(node(s, row.transform(), "ImageOn", pinned({0, 0.5f}, {0, 0}, {110, 110})), Color(0, 0.75f, 0.9f, 1),
        SpriteKind::Circle);
  label(s, row.transform(), "Glyph", pinned({0, 0.5f}, {0, 0}, {110, 110}), icon, 64, kInk, true);
  // Room for "Vibration" before the switch, which it touched at a larger size.
  label(s, row.transform(), "Label", pinned({0, 0.5f}, {140, 0}, {320, 100}), caption, 50, kInk, true,
        TextAnchor::MiddleLeft);

  GameObject& sw = node(s, row.transform(), "SwitchBlue", pinned({1, 0.5f}, {0, 0}, {200, 90}));
  paint(sw, Color(0.22f, 0.24f, 0.32f, 1), SpriteKind::Rounded, true).setCornerRadius(45);
  auto& bar = sw.addComponent<ui::Scrollbar>();
  bar.setNumberOfSteps(2);
  bar.setSize(0.5f);
  // The switch shows the stored setting; the press is the button's.
  bar.setInteractable(false);
  GameObject& area = node(s, sw.transform(), "Sliding Area", filling());
  GameObject& knob = node(s, area.transform(), "Handle", filling());
  ui::rectOf(knob).setSizeDelta({-12, -12});
  paint(knob, kInk, SpriteKind::Rounded).setCornerRadius(39);
  bar.handleRect = ui::rectOf(knob);
  bar.setValueWithoutNotify(1);
  bindCall(sw.addComponent<ui::Button>().onClick, &ui, "ChangeSetting", std::string(key));
}

// The settings panel over a dimmed screen.
void buildSettingsPanel(Scene& s, Transform& canvas, game::UIManager& ui) {
  GameObject& panel = node(s, canvas, "SettingsPanel", filling());
  paint(panel, kShade, SpriteKind::Solid, true);  // takes the presses around the card
  GameObject& card = node(s, panel.transform(), "Card", centred({0, 30}, {800, 900}));
  paint(card, Color(0.12f, 0.14f, 0.24f, 0.97f)).setCornerRadius(56);
  label(s, panel.transform(), "Title", centred({0, 380}, {600, 100}), "Settings", 74, kInk, true);
  buildSettingsRow(s, panel.transform(), "PanelVol", "Sound", "\u266A", 200, ui, "sfx");
  buildSettingsRow(s, panel.transform(), "PanelHap", "Vibration", "\u224B", 30, ui, "haptic");
  GameObject& privacy = button(s, panel.transform(), "ButtonP", centred({0, -130}, {520, 120}),
                               Color(0.3f, 0.32f, 0.45f, 1), &ui, "PressPrivacy");
  label(s, privacy.transform(), "Text", filling(), "Privacy settings", 50, kInk, true);
  privacy.setActive(false);  // shown once the SDK says consent rules apply
  GameObject& close = button(s, panel.transform(), "Close", centred({0, -300}, {360, 120}), kGreen, &ui, "CloseButton");
  label(s, close.transform(), "Text", filling(), "Done", 56, kInk, true);
  GameObject& cross = button(s, panel.transform(), "CloseX", centred({330, 400}, {96, 96}), kRed, &ui, "CloseButton");
  label(s, cross.transform(), "Text", filling(), "\u2715", 54, kInk, true);
  panel.setActive(false);
}

// The HUD's own sounds: the coin counter and the new-best fanfare.
void buildSounds(Scene& s, Transform& canvas) {
  auto& points = s.createObject("Points", &canvas).addComponent<audio::AudioSource>("coin", false);
  points.setVolume(0.7f);
  s.createObject("Reward", &canvas).addComponent<audio::AudioSource>("reward_fanfare", false);
}

}  // namespace

std::vector<std::string> worldPictures() {
  std::vector<std::string> names;
  for (int w = 1; w <= 9; ++w) names.push_back("World " + std::to_string(w));
  return names;
}

CanvasMain buildCanvasMain(Scene& s, GameObject& manager) {
  auto* gm = manager.getComponent<game::GameManager>();
  auto* ui = manager.getComponent<game::UIManager>();
  if (!ui) ui = &manager.addComponent<game::UIManager>();

  CanvasMain out;
  GameObject& canvasObject = s.createObject("CanvasMain");
  ui::rectOf(canvasObject);
  canvasObject.addComponent<ui::Canvas>();
  Transform& c = canvasObject.transform();
  out.canvas = canvasObject;

  // Drawn in child order: the launch area first, so every button lies over it.
  buildJumper(s, c, gm);
  game::MarkerLabels& readings = buildMarkerLabels(s, c);
  buildTutorial(s, c);
  buildLevelText(s, c);
  buildBarsGreen(s, c);
  buildDistPanel(s, c);
  GameObject& total = buildTotalMoney(s, c);
  out.moneyInd = Ref<GameObject>(&c.find("TotalMoney/Image/MoneyInd")->gameObject());
  buildCornerButtons(s, c, *ui, gm);
  out.storePanel = buildStorePanel(s, c, gm);
  out.storePanel2 = buildStorePanel2(s, c, gm, out.storeList2);
  buildIndicators(s, c);
  buildEnhancedUI(s, c);
  buildDistPanel2(s, c, gm);
  readings.resultPanel = Ref<GameObject>(&c.find("distpanel2")->gameObject());
  out.tryAgain = buildTryAgain(s, c, gm);
  GameObject& backdrop = node(s, c, "BannerBackdrop", {Vec2(0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0), Vec2(0)});
  paint(backdrop, Color(0.05f, 0.06f, 0.09f, 1), SpriteKind::Solid, true);
  backdrop.addComponent<game::BannerBackdrop>();
  buildSettingsPanel(s, c, *ui);
  buildSounds(s, c);

  for (const char* name : {"StorePanel", "StorePanel2", "Settings", "Volume"})
    out.tutitems.emplace_back(&c.find(name)->gameObject());
  out.tutitems.emplace_back(&total);
  return out;
}

}  // namespace cf::scenes
