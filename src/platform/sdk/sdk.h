// The publisher SDK stand-in: player cohort, adverts (banner, interstitial,
// rewarded video), consent screens, cross-promotion, game-started/finished
// events and the cohort debug menu.
//
// Completions never run inside the call that asked for them: they are queued and
// delivered on the main thread from update(), which the engine calls once per
// frame. Headless (no presenter attached) adverts complete in the next update;
// with an OverlayPresenter attached the request is shown on screen and completes
// in the update after the presenter reports. Every interstitial request completes
// and every rewarded request reports a result, whatever happens.
//
// Every call is appended to the events log as one JSON line (docs/sdk.md lists
// them); the queries cohort() and isRewardedVideoAvailable() are not logged.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/events_log.h"
#include "platform/sdk/overlay_presenter.h"

namespace cf::sdk {

struct SdkSettings {
  std::string cohort;                // "" = no cohort (the default game)
  std::filesystem::path eventsLog;   // empty = no log file
  bool rewardedAvailable = true;
  bool consentApplies = true;        // the answer to requestConsentApplies()
  // Some publisher SDKs call a rewarded video's callback only on success. False
  // mimics them: a failed video is logged but its callback never runs.
  bool reportRewardedFailure = true;
  float headlessBannerHeight = 50.0f;  // screen points reported when no presenter draws the banner
};

class Sdk {
 public:
  explicit Sdk(SdkSettings settings = {});
  ~Sdk();
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  // Player cohort. The cohort debug menu may change it at run time.
  const std::string& cohort() const { return cohort_; }
  void setCohort(std::string cohort);

  // Banner at the bottom of the screen; `displayed` receives its height (points).
  void showBanner(std::function<void(float height)> displayed);
  void hideBanner();

  void showInterstitial(std::function<void()> completed);

  bool isRewardedVideoAvailable() const { return rewardedAvailable_; }
  void setRewardedAvailable(bool available) { rewardedAvailable_ = available; }
  // `completed` receives true only for a video watched to the end; an unavailable
  // video or one closed early reports false (unless reportRewardedFailure is off).
  void showRewardedVideo(std::function<void(bool success)> completed);

  void showConsentBanner();
  void showConsentSettings(std::function<void()> closed);
  void requestConsentApplies(std::function<void(bool applies)> answer);
  void setConsentApplies(bool applies) { consentApplies_ = applies; }

  void showCrossPromo();
  void hideCrossPromo();
  bool crossPromoVisible() const { return crossPromoVisible_; }
  bool bannerVisible() const { return bannerVisible_; }

  // Analytics. `level` is the level number as decimal text; `score` in feet.
  void gameStarted(std::string_view level);
  void gameFinished(std::string_view level, bool completed, int score);

  // Offers kCohortNames through the presenter; headless it only logs.
  void showCohortDebugMenu();

  // The window's presenter, or null to detach. Not owned; detach before it dies.
  // Requests still on the old presenter complete as if closed at once.
  void attachPresenter(OverlayPresenter* presenter);

  // The game is quitting: the events log writes what waits and is closed.
  void closeEventsLog() { log_.close(); }

  // Delivers the completions queued before this call. Seconds of real time.
  void update(float unscaledDt);

  // Completions waiting for the next update (for tests).
  std::size_t queuedCompletions() const { return queue_.size(); }
  // An advert card is on the presenter's screen.
  bool advertShowing() const { return advertShowing_; }

 private:
  using Finish = std::function<void(bool)>;

  void log(const std::string& json);
  void deliverLater(std::function<void()> fn);
  void completeInterstitial(std::function<void()> completed);
  void completeRewarded(std::function<void(bool)> completed, bool success);
  // Hands a request to the presenter; `finish` runs once with its result.
  std::uint64_t track(Finish finish);
  std::function<void(bool)> reporter(std::uint64_t id);
  void resolve(std::uint64_t id, bool result);

  std::string cohort_;
  EventsLog log_;
  bool rewardedAvailable_;
  bool consentApplies_;
  bool reportRewardedFailure_;
  float headlessBannerHeight_;
  bool crossPromoVisible_ = false;
  bool bannerVisible_ = false;
  bool advertShowing_ = false;
  OverlayPresenter* presenter_ = nullptr;
  std::vector<std::function<void()>> queue_;
  std::map<std::uint64_t, Finish> outstanding_;  // requests on the presenter's screen
  std::uint64_t nextId_ = 1;
  // Reports from a presenter that outlives this SDK are dropped, not run on a dead object.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace cf::sdk
