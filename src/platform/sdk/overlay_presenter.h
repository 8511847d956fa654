// What the SDK stand-in needs from a window to show its screens. The window's UI
// layer implements this (OverlayCards is a ready-made state keeper for it); with
// no presenter attached the SDK behaves as it does headless.
//
// The SDK never lets a presenter's report reach the game inside the call: every
// completion is queued and delivered from Sdk::update() in a later frame, so a
// presenter may report at once or frames later, as suits it.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace cf::sdk {

enum class AdvertKind { Interstitial, RewardedVideo };

class OverlayPresenter {
 public:
  virtual ~OverlayPresenter() = default;

  // A full-screen advert card. Call done(watchedToEnd) once when it closes.
  virtual void presentAdvert(AdvertKind kind, std::function<void(bool watchedToEnd)> done) = 0;
  // The consent settings screen. Call closed() once when the player leaves it.
  virtual void presentConsentSettings(std::function<void()> closed) = 0;
  // The cohort debug menu: call chosen(name) with one of `names` if the player
  // picks one; a dismissed menu calls nothing.
  virtual void presentCohortMenu(std::span<const std::string_view> names, std::string_view current,
                                 std::function<void(std::string_view)> chosen) = 0;

  // Banner space at the bottom of the screen. Returns its height in screen points.
  virtual float showBanner() = 0;
  virtual void hideBanner() = 0;
  // A dismissable consent notice; nothing is reported back.
  virtual void showConsentBanner() = 0;
  virtual void setCrossPromoVisible(bool visible) = 0;
};

}  // namespace cf::sdk
