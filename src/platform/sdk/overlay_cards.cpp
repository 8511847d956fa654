/*
 * Keeps each request as a stored callback until the window's UI answers it. The consent screen and
 * cohort menu count as open while their callback is set; the advert is open while advert_ holds a
 * card. An advert can end from update() or from a press, and both paths meet in
 * reportAdvertIfFinished().
 */
#include "platform/sdk/overlay_cards.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace cf::sdk {

void OverlayCards::presentAdvert(AdvertKind kind, std::function<void(bool)> done) {
  assert(!advert_ && "the SDK shows one advert at a time");
  if (advert_) {
    // With asserts compiled out, a second advert is reported as unwatched and the first card
    // stays.
    if (done) done(false);
    return;
  }
  advert_.emplace(kind);
  advertDone_ = std::move(done);
}

void OverlayCards::presentConsentSettings(std::function<void()> closed) {
  if (consentClosed_) consentClosed_();  // a second request replaces the first; close it properly
  // An empty callback would read as a closed screen, so a do-nothing one takes its place.
  consentClosed_ = closed ? std::move(closed) : [] {};
}

void OverlayCards::presentCohortMenu(std::span<const std::string_view> names, std::string_view current,
                                     std::function<void(std::string_view)> chosen) {
  // Copied into strings, since the views may not outlive the call.
  cohortNames_.assign(names.begin(), names.end());
  cohortCurrent_ = current;
  cohortChosen_ = chosen ? std::move(chosen) : [](std::string_view) {};
}

float OverlayCards::showBanner() {
  bannerVisible_ = true;
  return bannerHeight_;
}

void OverlayCards::update(float unscaledDt) {
  if (!advert_) return;
  advert_->update(unscaledDt);
  reportAdvertIfFinished();
}

void OverlayCards::pressAdvertClose() {
  if (!advert_) return;
  advert_->pressClose();
  reportAdvertIfFinished();
}

void OverlayCards::reportAdvertIfFinished() {
  if (!advert_->finished()) return;
  const bool watched = advert_->watchedToEnd();
  // The callback and card are cleared before the report, so `done` may present the next advert at
  // once.
  auto done = std::exchange(advertDone_, nullptr);
  advert_.reset();
  if (done) done(watched);
}

void OverlayCards::closeConsentSettings() {
  if (auto closed = std::exchange(consentClosed_, nullptr)) closed();
}

void OverlayCards::chooseCohort(std::string_view name) {
  if (!cohortChosen_ || std::find(cohortNames_.begin(), cohortNames_.end(), name) == cohortNames_.end()) return;
  auto chosen = std::exchange(cohortChosen_, nullptr);
  chosen(name);
}

void OverlayCards::dismissCohortMenu() { cohortChosen_ = nullptr; }

}  // namespace cf::sdk
