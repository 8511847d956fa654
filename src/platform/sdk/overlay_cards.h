// A presenter that keeps the SDK's screens as plain state for a window's UI to
// draw and click: the advert card, the consent settings screen, the cohort debug
// menu, the banner space, the consent notice and the cross-promotion. It decides
// nothing about looks; the UI reads these fields every frame and forwards clicks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/advert_card.h"
#include "platform/sdk/overlay_presenter.h"

namespace cf::sdk {

class OverlayCards final : public OverlayPresenter {
 public:
  // `bannerHeight` in screen points (a standard phone banner is 50).
  explicit OverlayCards(float bannerHeight = 50.0f) : bannerHeight_(bannerHeight) {}

  // OverlayPresenter
  void presentAdvert(AdvertKind kind, std::function<void(bool)> done) override;
  void presentConsentSettings(std::function<void()> closed) override;
  void presentCohortMenu(std::span<const std::string_view> names, std::string_view current,
                         std::function<void(std::string_view)> chosen) override;
  float showBanner() override;
  void hideBanner() override { bannerVisible_ = false; }
  // Once the player has answered (OK), the notice stays away, as a real
  // consent prompt does; the game asks for it at every attempt.
  void showConsentBanner() override { consentBannerVisible_ = !consentAnswered_; }
  void setCrossPromoVisible(bool visible) override { crossPromoVisible_ = visible; }

  // Advances the advert card by real seconds and reports it once it is finished.
  void update(float unscaledDt);

  // The advert card on screen, or null.
  const AdvertCard* advert() const { return advert_ ? &*advert_ : nullptr; }
  void pressAdvertClose();

  bool consentSettingsOpen() const { return static_cast<bool>(consentClosed_); }
  void closeConsentSettings();

  bool cohortMenuOpen() const { return static_cast<bool>(cohortChosen_); }
  const std::vector<std::string>& cohortMenuNames() const { return cohortNames_; }
  const std::string& cohortMenuCurrent() const { return cohortCurrent_; }
  // Picks one of the offered names (others are ignored) and closes the menu.
  void chooseCohort(std::string_view name);
  void dismissCohortMenu();

  bool bannerVisible() const { return bannerVisible_; }
  float bannerHeight() const { return bannerHeight_; }
  bool consentBannerVisible() const { return consentBannerVisible_; }
  void dismissConsentBanner() {
    consentBannerVisible_ = false;
    consentAnswered_ = true;
  }
  bool crossPromoVisible() const { return crossPromoVisible_; }

 private:
  void reportAdvertIfFinished();

  std::optional<AdvertCard> advert_;
  std::function<void(bool)> advertDone_;
  std::function<void()> consentClosed_;
  std::function<void(std::string_view)> cohortChosen_;
  std::vector<std::string> cohortNames_;
  std::string cohortCurrent_;
  float bannerHeight_;
  bool bannerVisible_ = false;
  bool consentBannerVisible_ = false;
  bool consentAnswered_ = false;
  bool crossPromoVisible_ = false;
};

}  // namespace cf::sdk
