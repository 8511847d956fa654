// The timing of one advert card on screen, for a window to draw: an
// "Advertisement" card with a countdown and a close button.
//   Interstitial: the close button appears after 2 s; the card stays until closed.
//   Rewarded video: closable at any time, but only a card left open for the whole
//   5 s countdown counts as watched; it then closes by itself.
// Runs on unscaled time: the game sets the time scale to 0 during some videos.
#pragma once

#include "platform/sdk/overlay_presenter.h"

namespace cf::sdk {

class AdvertCard {
 public:
  static constexpr float kInterstitialCloseDelay = 2.0f;  // seconds
  static constexpr float kRewardedLength = 5.0f;          // seconds

  explicit AdvertCard(AdvertKind kind) : kind_(kind) {}

  // Advances the card by real seconds (negative values count as 0).
  void update(float unscaledDt);
  // The player pressed close; ignored while the button is not shown.
  void pressClose();

  AdvertKind kind() const { return kind_; }
  bool closable() const;
  // Seconds to show on the card: until the close button (interstitial) or until
  // the reward (rewarded video). Never negative.
  float secondsLeft() const;
  bool finished() const;
  // Meaningful once finished: the rewarded video ran its full length.
  bool watchedToEnd() const;

 private:
  AdvertKind kind_;
  float elapsed_ = 0.0f;
  bool closed_ = false;
};

}  // namespace cf::sdk
