/*
 * Derives closing, countdown and result from one elapsed time and a closed flag.
 */
#include "platform/sdk/advert_card.h"

#include <algorithm>

namespace cf::sdk {

void AdvertCard::update(float unscaledDt) {
  // Time stops once finished, so a rewarded card closed at 3 s never becomes watched.
  if (finished()) return;
  elapsed_ += std::max(unscaledDt, 0.0f);
}

void AdvertCard::pressClose() {
  if (closable() && !finished()) closed_ = true;
}

bool AdvertCard::closable() const {
  return kind_ == AdvertKind::RewardedVideo || elapsed_ >= kInterstitialCloseDelay;
}

float AdvertCard::secondsLeft() const {
  const float length = kind_ == AdvertKind::RewardedVideo ? kRewardedLength : kInterstitialCloseDelay;
  // A rewarded card at 3.5 s shows 1.5.
  return std::max(length - elapsed_, 0.0f);
}

bool AdvertCard::finished() const {
  // Time alone never finishes an interstitial.
  return closed_ || (kind_ == AdvertKind::RewardedVideo && elapsed_ >= kRewardedLength);
}

bool AdvertCard::watchedToEnd() const { return kind_ == AdvertKind::RewardedVideo ? elapsed_ >= kRewardedLength : closed_; }

}  // namespace cf::sdk
