/*
 * Handles the main canvas' buttons and keeps the display in step with the stored preferences.
 * start applies the vibration setting, asks for the banner and rearranges the store for one
 * cohort. The settings panel is redrawn from the preferences each time, so a change is written
 * first and then shown by running PressSettings again. Answers from the publisher SDK arrive
 * through callbacks, which hold Refs to scene objects and check them before use.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "cm/cm_manager.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "hero/man_sc.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "ui/banner_backdrop.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// Far out of sight: where the "Enhanced" store parks the items it does not offer.
constexpr Vec3 kParked{-999999, -999999, -99999};
// Screens wider than this (width / height) leave no room for a banner backdrop.
constexpr float kBannerAspectLimit = 0.5725f;
constexpr float kBannerBackdropHeight = 150;  // canvas units

// Channels written on the 0-255 scale into a 0-1 colour saturate at 1.
Color saturated(float r, float g, float b, float a) {
  // So (0, 200, 255, 255) comes out as full cyan (0, 1, 1, 1), and (190, 190, 190, 255) as plain
  // white, not grey.
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)};
}

// Fades an enabled sound to `volume` over 0.1 s; disabled ones are left alone.
void fadeIfEnabled(tween::Tweens& tw, audio::AudioSource* source, float volume) {
  if (source && source->enabled()) tween::volume(tw, *source, volume, 0.1f);
}

// The store panel the GameManager chose; the plain layout when no GameManager
// shares the object (a canvas built on its own, as the previews do).
Transform* storePanelOf(const UIManager& ui, Transform& canvas) {
  if (auto* gm = ui.gameObject().getComponent<GameManager>(); gm && gm->storePanel) return gm->storePanel.get();
  return canvas.find("StorePanel");
}

}  // namespace

const MethodTable<UIManager>& UIManager::methods() {
  // The strings are the names the methods are looked up by, so renaming a method in C++ leaves its
  // string as it was.
  static const MethodTable<UIManager> table = MethodTable<UIManager>()
                                                  .add("PressSettings", &UIManager::PressSettings)
                                                  .add("CloseButton", &UIManager::CloseButton)
                                                  .add("ChangeSetting", &UIManager::ChangeSetting)
                                                  .add("PressPrivacy", &UIManager::PressPrivacy)
                                                  .add("ShowMyBanner", &UIManager::ShowMyBanner)
                                                  .add("BannerDisplayed", &UIManager::BannerDisplayed)
                                                  .add("HideButtons", &UIManager::HideButtons)
                                                  .add("ShowButtons", &UIManager::ShowButtons)
                                                  .add("GetCohorts", &UIManager::GetCohorts)
                                                  .add("Secret", &UIManager::Secret)
                                                  .add("CreateRV_1", &UIManager::CreateRV_1)
                                                  .add("ClickRV_1", &UIManager::ClickRV_1)
                                                  .add("ClickRV_2", &UIManager::ClickRV_2)
                                                  .add("ClickRV_3", &UIManager::ClickRV_3);
  return table;
}

void UIManager::start() {
  MainCanvas = sceneObject(*this, "CanvasMain").transform();
  vibration(*this).setEnabled(key::haptic.read(prefs(*this)) == 1);
  ShowMyBanner();
  if (inCohort(*this, cohort::kEnhanced)) relayStoreEnhanced();
}

Transform& UIManager::canvas() {
  // Buttons may be pressed before start has looked the canvas up.
  if (!MainCanvas) MainCanvas = sceneObject(*this, "CanvasMain").transform();
  return *MainCanvas;
}

void UIManager::relayStoreEnhanced() {
  // Run this once per panel: a second run would read the parked positions of items 3 and 4 and
  // send items 0 and 2 there too.
  Transform* panel = storePanelOf(*this, canvas());
  assert(panel && panel->childCount() >= 6 && "the store panel holds six items");
  // Repeats the assert's test because asserts vanish in builds with NDEBUG, and child(i) is
  // dereferenced below.
  if (!panel || panel->childCount() < 6) return;
  auto item = [panel](int i) -> Transform& { return *panel->child(i); };
  // Each place must be copied before its owner is parked. At the end item 0 stands where 3 was,
  // item 2 where 4 was, item 5 has not moved, and 1, 3 and 4 are out of sight.
  item(0).setPosition(item(3).position());
  item(3).setPosition(kParked);
  item(2).setPosition(item(4).position());
  item(4).setPosition(kParked);
  item(1).setPosition(kParked);
}

void UIManager::ShowMyBanner() {
  if (key::rounds.read(prefs(*this)) < -8 || !adsAllowed(*this)) return;
  Ref<UIManager> self(this);
  // The banner may be reported after this object is gone, hence the checked Ref.
  publisher(*this).showBanner([self](float height) {
    if (self) self->BannerDisplayed(height);
  });
}

// The reported height is ignored; the backdrop has a fixed height, or none on wide screens.
void UIManager::BannerDisplayed(float) {
  // Not an iPhone, so no bottom safe area to add to the backdrop.
  Vec2 size(0, kBannerBackdropHeight);
  const auto* screen = world().tryService<input::Input>();
  // Without an input service a 540 x 960 screen is assumed: 540 / 960 = 0.5625, under the limit,
  // so the backdrop stays. A 3:4 screen gives 0.75 and gets size zero.
  const Vec2 pixels = screen ? screen->screenSize() : Vec2(540, 960);
  if (pixels.x / pixels.y > kBannerAspectLimit) size = Vec2(0);
  auto* backdrop = scene().findObjectOfType<BannerBackdrop>(true);
  assert(backdrop && "the canvas has no banner backdrop");
  if (backdrop) ui::rectOf(backdrop->gameObject()).setSizeDelta(size);
}

// Both opens the panel and refreshes it, as ChangeSetting calls it after each switch. The cross
// promotion is hidden here and comes back in CloseButton.
void UIManager::PressSettings() {
  buzz(*this, haptics::Impact::Light);
  publisher(*this).hideCrossPromo();
  GameObject& panel = childObject(canvas().gameObject(), "SettingsPanel");
  panel.setActive(true);
  drawSwitch(childObject(panel, "PanelVol"), soundOn(*this));
  drawSwitch(childObject(panel, "PanelHap"), key::haptic.read(prefs(*this)) == 1);
  Ref<GameObject> privacy(childObject(panel, "ButtonP"));
  // The privacy button is shown or hidden only when the answer comes, by which time the panel may
  // no longer exist.
  publisher(*this).requestConsentApplies([privacy](bool applies) {
    if (privacy) privacy->setActive(applies);
  });
}

// Display only: it draws the state it is given and stores nothing.
void UIManager::drawSwitch(GameObject& row, bool on) {
  if (auto* lit = childObject(row, "ImageOn").getComponent<ui::Image>()) lit->setEnabled(on);
  GameObject& knobSwitch = childObject(row, "SwitchBlue");
  if (auto* bar = knobSwitch.getComponent<ui::Scrollbar>()) bar->setValue(on ? 1.0f : 0.0f);
  Transform* knob = knobSwitch.transform().childAt({0, 0});
  assert(knob && "a switch has its knob at child 0 of child 0");
  if (auto* image = knob ? knob->gameObject().getComponent<ui::Image>() : nullptr)
    image->setColor(on ? saturated(0, 200, 255, 255) : saturated(190, 190, 190, 255));
}

void UIManager::ChangeSetting(const std::string& type) {
  store::Store& s = prefs(*this);
  // The type text names the preference to flip. A name that is not a known key gets a key made on
  // the spot, with 1 as its default.
  const IntKey setting = key::findInt(type).value_or(IntKey{type, 1, -limits::kFlag, limits::kFlag});
  // 1 becomes 0 and 0 becomes 1. The value is widened to 64 bits first, so a large negative one
  // cannot overflow the subtraction.
  setting.write(s, 1 - static_cast<std::int64_t>(setting.read(s)));
  // Must follow the write, because the switches are drawn from the stored values.
  PressSettings();
  // Applied before the buzz below, so that buzz goes by the new setting.
  vibration(*this).setEnabled(key::haptic.read(s) == 1);
  buzz(*this, haptics::Impact::Light);
  const float volume = soundOn(*this) ? 1.0f : 0.0f;
  tween::Tweens& tw = tweens(*this);
  if (auto* hero = scene().findObjectOfType<ManSc>()) fadeIfEnabled(tw, hero->gameObject().getComponent<audio::AudioSource>(), volume);
  // The hero's sound is optional and is skipped when no hero is in the scene; both sources fade to
  // 1 or 0 according to the sound setting, whichever switch was pressed.
  fadeIfEnabled(tw, sceneObject(*this, "Points").getComponent<audio::AudioSource>(), volume);
}

void UIManager::CloseButton() {
  childObject(canvas().gameObject(), "SettingsPanel").setActive(false);
  publisher(*this).showCrossPromo();
  buzz(*this, haptics::Impact::Light);
}

void UIManager::PressPrivacy() {
  buzz(*this, haptics::Impact::Light);
  sdk::Sdk& sdk = publisher(*this);
  // Hidden while the consent screen is up; the callback shows it again afterwards.
  sdk.hideCrossPromo();
  // The SDK is a world service and outlives the scene, so it may be captured.
  sdk.showConsentSettings([&sdk] { sdk.showCrossPromo(); });
}

void UIManager::HideButtons() { childObject(canvas().gameObject(), "Settings").setActive(false); }

void UIManager::ShowButtons() { childObject(canvas().gameObject(), "Settings").setActive(true); }

void UIManager::GetCohorts() { publisher(*this).showCohortDebugMenu(); }

void UIManager::Secret() {
  // Stored before the scene change, so that scene 0 can read the new amount as it loads.
  key::money.write(prefs(*this), 999999);
  world().loadScene(0);
}


}  // namespace cf::game
