/*
 * Logs the game's requests and queues their completions for update(). With no presenter a
 * completion goes straight into queue_. With one, track() stores adverts and the consent settings
 * in outstanding_ under an id, and the callback from reporter() brings the answer to resolve(),
 * which runs the stored function that queues the completion. The cohort menu skips this path and
 * reports directly to setCohort().
 */
#include "platform/sdk/sdk.h"

#include <utility>

#include "platform/sdk/cohorts.h"
#include "platform/sdk/json_line.h"

namespace cf::sdk {

Sdk::Sdk(SdkSettings settings)
    : cohort_(std::move(settings.cohort)),
      rewardedAvailable_(settings.rewardedAvailable),
      consentApplies_(settings.consentApplies),
      reportRewardedFailure_(settings.reportRewardedFailure),
      headlessBannerHeight_(settings.headlessBannerHeight) {
  if (!settings.eventsLog.empty()) log_ = EventsLog(settings.eventsLog);
  log(JsonLine("session_started").add("cohort", cohort_).str());
}

Sdk::~Sdk() = default;

void Sdk::log(const std::string& json) { log_.append(json); }

// Queued functions are owned by this object, which is why they capture this without the alive_
// check that reporters make.
void Sdk::deliverLater(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

// Logged even when the name is the one already set.
void Sdk::setCohort(std::string cohort) {
  cohort_ = std::move(cohort);
  log(JsonLine("cohort_changed").add("cohort", cohort_).str());
}

void Sdk::showBanner(std::function<void(float)> displayed) {
  log(JsonLine("banner_shown").str());
  bannerVisible_ = true;
  // The height is settled now, but the game hears it from a later update().
  const float height = presenter_ ? presenter_->showBanner() : headlessBannerHeight_;
  deliverLater([this, height, displayed = std::move(displayed)] {
    log(JsonLine("banner_displayed").add("height", static_cast<double>(height)).str());
    if (displayed) displayed(height);
  });
}

void Sdk::hideBanner() {
  log(JsonLine("banner_hidden").str());
  bannerVisible_ = false;
  if (presenter_) presenter_->hideBanner();
}

void Sdk::completeInterstitial(std::function<void()> completed) {
  deliverLater([this, completed = std::move(completed)] {
    log(JsonLine("interstitial_closed").str());
    if (completed) completed();
  });
}

void Sdk::completeRewarded(std::function<void(bool)> completed, bool success) {
  deliverLater([this, success, completed = std::move(completed)] {
    log(JsonLine("rewarded_completed").add("success", success).str());
    if (completed && (success || reportRewardedFailure_)) completed(success);
  });
}

void Sdk::showInterstitial(std::function<void()> completed) {
  // A request made while a card is up is not shown, yet still completes, so a caller waiting on it
  // can go on.
  if (presenter_ && advertShowing_) {
    log(JsonLine("interstitial_skipped").add("reason", "advert_showing").str());
    completeInterstitial(std::move(completed));
    return;
  }
  log(JsonLine("interstitial_shown").str());
  if (!presenter_) {
    completeInterstitial(std::move(completed));
    return;
  }
  // Set before presentAdvert(), because a presenter may report inside that call; set afterwards,
  // the flag would stay true with no card left to clear it.
  advertShowing_ = true;
  const auto id = track([this, completed = std::move(completed)](bool) mutable {
    // Cleared as soon as the presenter reports, before the game is told. The result is ignored, as
    // an interstitial has only one outcome.
    advertShowing_ = false;
    completeInterstitial(std::move(completed));
  });
  presenter_->presentAdvert(AdvertKind::Interstitial, reporter(id));
}

void Sdk::showRewardedVideo(std::function<void(bool)> completed) {
  if (!rewardedAvailable_ || (presenter_ && advertShowing_)) {
    // Unavailability takes precedence: an unavailable video requested while a card is up is logged
    // as "unavailable".
    log(JsonLine("rewarded_skipped").add("reason", rewardedAvailable_ ? "advert_showing" : "unavailable").str());
    completeRewarded(std::move(completed), false);
    return;
  }
  log(JsonLine("rewarded_shown").str());
  if (!presenter_) {
    completeRewarded(std::move(completed), true);
    return;
  }
  advertShowing_ = true;
  const auto id = track([this, completed = std::move(completed)](bool watched) mutable {
    advertShowing_ = false;
    completeRewarded(std::move(completed), watched);
  });
  presenter_->presentAdvert(AdvertKind::RewardedVideo, reporter(id));
}

void Sdk::showConsentBanner() {
  log(JsonLine("consent_banner_shown").str());
  if (presenter_) presenter_->showConsentBanner();
}

void Sdk::showConsentSettings(std::function<void()> closed) {
  log(JsonLine("consent_settings_shown").str());
  // Works in two steps: the outer function only queues the inner one, which logs and calls the
  // game. Its bool is there to fit Finish and is ignored.
  auto finish = [this, closed = std::move(closed)](bool) mutable {
    deliverLater([this, closed = std::move(closed)] {
      log(JsonLine("consent_settings_closed").str());
      if (closed) closed();
    });
  };
  if (!presenter_) {
    finish(true);
    return;
  }
  const auto id = track(std::move(finish));
  auto report = reporter(id);
  presenter_->presentConsentSettings([report] { report(true); });
}

void Sdk::requestConsentApplies(std::function<void(bool)> answer) {
  log(JsonLine("consent_applies_requested").str());
  // Fixed at the request, so a setConsentApplies() call before the next update does not change
  // this answer.
  const bool applies = consentApplies_;
  deliverLater([this, applies, answer = std::move(answer)] {
    log(JsonLine("consent_applies").add("applies", applies).str());
    if (answer) answer(applies);
  });
}

void Sdk::showCrossPromo() {
  log(JsonLine("cross_promo_shown").str());
  crossPromoVisible_ = true;
  if (presenter_) presenter_->setCrossPromoVisible(true);
}

void Sdk::hideCrossPromo() {
  log(JsonLine("cross_promo_hidden").str());
  crossPromoVisible_ = false;
  if (presenter_) presenter_->setCrossPromoVisible(false);
}

void Sdk::gameStarted(std::string_view level) { log(JsonLine("game_started").add("level", level).str()); }

void Sdk::gameFinished(std::string_view level, bool completed, int score) {
  log(JsonLine("game_finished").add("completed", completed).add("score", score).add("level", level).str());
}

void Sdk::showCohortDebugMenu() {
  log(JsonLine("cohort_debug_menu_shown").str());
  if (!presenter_) return;
  std::weak_ptr<bool> alive = alive_;
  // Not tracked, since a dismissed menu reports nothing and its entry would linger in
  // outstanding_. The menu may outlive this object, hence the alive test before the cohort is
  // changed.
  presenter_->presentCohortMenu(kCohortNames, cohort_, [this, alive](std::string_view name) {
    if (alive.lock()) setCohort(std::string(name));
  });
}

void Sdk::attachPresenter(OverlayPresenter* presenter) {
  if (presenter == presenter_) return;
  // Whatever the old presenter still shows is closed now, so the game is never left waiting.
  auto orphans = std::exchange(outstanding_, {});
  // outstanding_ is already empty here, so a late report from the old presenter finds no id and
  // does nothing. Each finish only queues its completion; with false, a rewarded video counts as
  // not watched.
  for (auto& [id, finish] : orphans) finish(false);
  presenter_ = presenter;
  if (presenter_) {
    // Brings the new presenter up to the current state. The banner height it returns is not
    // reported to the game again.
    presenter_->setCrossPromoVisible(crossPromoVisible_);
    if (bannerVisible_) presenter_->showBanner();
  }
}

std::uint64_t Sdk::track(Finish finish) {
  // Ids are not reused, so a stale reporter cannot close a later request.
  const std::uint64_t id = nextId_++;
  outstanding_.emplace(id, std::move(finish));
  return id;
}

std::function<void(bool)> Sdk::reporter(std::uint64_t id) {
  // A weak pointer, so a callback the presenter keeps does not hold alive_ up; once this object is
  // gone the lock fails and `this` is not touched.
  std::weak_ptr<bool> alive = alive_;
  return [this, alive, id](bool result) {
    if (alive.lock()) resolve(id, result);
  };
}

void Sdk::resolve(std::uint64_t id, bool result) {
  auto it = outstanding_.find(id);
  if (it == outstanding_.end()) return;  // already closed (presenter detached, or a second report)
  // Moved out and erased before it runs, so a second report for the same id finds nothing.
  Finish finish = std::move(it->second);
  outstanding_.erase(it);
  finish(result);
}

void Sdk::update(float /*unscaledDt*/) {
  // Completions queued while these run wait for the next frame.
  auto due = std::exchange(queue_, {});
  // Walks the local copy: a completion may make new requests, and their push_back on queue_ could
  // otherwise reallocate the vector during the loop.
  for (auto& fn : due) fn();
}

}  // namespace cf::sdk
