// The publisher SDK's screens in the window, drawn over every canvas and
// clicked with the pointer: the banner strip at the bottom, the consent
// notice, the cross-promotion tile, and the modal screens (the advert card,
// the consent settings screen, the cohort debug menu). State and timing are
// the SDK's OverlayCards; this adds looks and clicks. Attach it to the SDK in
// a window only: headless, the SDK completes every request on its own.
//
// Layout is in overlay units: reference pixels of a 1080 x 1920 portrait
// screen scaled to the window like a canvas (Expand). The banner strip is 150
// units tall (a 50-point phone banner at 3 pixels per point) and reports 50.
// While a modal screen is open it takes every press; the other pieces take
// the presses that land on them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdk/overlay_cards.h"
#include "platform/ui/rect.h"

namespace cf::ui {

class Painter;

enum class OverlayAction {
  CloseAdvert,
  CloseConsentSettings,
  DismissConsentBanner,
  ChooseCohort,     // index: position in the menu
  DismissCohortMenu,
  CrossPromo,       // the tile itself: taken, nothing else happens
};

class SdkOverlay final : public sdk::OverlayPresenter {
 public:
  static constexpr float kBannerUnits = 150;   // overlay units
  static constexpr float kBannerPoints = 50;   // reported to the SDK

  SdkOverlay();

  // OverlayPresenter, kept by the cards.
  void presentAdvert(sdk::AdvertKind kind, std::function<void(bool)> done) override;
  void presentConsentSettings(std::function<void()> closed) override;
  void presentCohortMenu(std::span<const std::string_view> names, std::string_view current,
                         std::function<void(std::string_view)> chosen) override;
  float showBanner() override { return cards_.showBanner(); }
  void hideBanner() override { cards_.hideBanner(); }
  void showConsentBanner() override { cards_.showConsentBanner(); }
  void setCrossPromoVisible(bool visible) override { cards_.setCrossPromoVisible(visible); }

  const sdk::OverlayCards& cards() const { return cards_; }

  // Per frame: the screen in pixels, and real seconds for the advert timing.
  void setScreen(Vec2 screenPixels);
  void update(float unscaledDt) { cards_.update(unscaledDt); }

  // A modal screen is open.
  bool modal() const;
  // The point (pixels) is on a piece of the overlay, or a modal screen is open.
  bool covers(Vec2 screen) const;
  // A press: true when the overlay takes it (then the canvases do not see it).
  bool press(Vec2 screen);
  // The release of a press the overlay took: acts when it ends on the button
  // the press began on.
  void release(Vec2 screen);

  void paint(Painter& painter) const;

  // Centre of a button in screen pixels, when it is on screen now.
  std::optional<Vec2> buttonCenter(OverlayAction action, int index = 0) const;

 private:
  struct Button {
    OverlayAction action;
    int index;
    Rect rect;  // overlay units
  };
  enum class Modal { None, ConsentSettings, CohortMenu, Advert };

  Modal topModal() const;
  std::vector<Button> buttons() const;
  std::optional<Button> buttonAt(Vec2 units) const;
  void perform(OverlayAction action, int index);

  Rect bannerRect() const;
  Rect consentBannerRect() const;
  Rect consentOkRect() const;
  Rect crossPromoRect() const;
  Rect cardRect(Vec2 size) const;

  void paintBanner(Painter& p, const Mat4& m) const;
  void paintConsentBanner(Painter& p, const Mat4& m) const;
  void paintCrossPromo(Painter& p, const Mat4& m) const;
  void paintConsentSettings(Painter& p, const Mat4& m) const;
  void paintCohortMenu(Painter& p, const Mat4& m) const;
  void paintAdvert(Painter& p, const Mat4& m) const;
  void paintButton(Painter& p, const Mat4& m, const Rect& r, std::string_view label, bool highlighted) const;

  sdk::OverlayCards cards_;
  Vec2 screen_{540, 960};
  float scale_ = 0.5f;  // pixels per overlay unit
  Vec2 area_{1080, 1920};  // the screen in overlay units
  std::optional<Button> pressed_;
};

}  // namespace cf::ui
