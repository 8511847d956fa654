/*
 * Drives single cards by hand through update() and pressClose(), with no SDK or screen around
 * them, and checks when a card may be closed and what counts as watched to the end.
 */
#include "platform/sdk/advert_card.h"

#include <gtest/gtest.h>

namespace cf::sdk {
namespace {

TEST(AdvertCard, InterstitialCanBeClosedOnlyAfterTwoSeconds) {
  AdvertCard card(AdvertKind::Interstitial);
  card.update(1.9f);
  EXPECT_FALSE(card.closable());
  EXPECT_NEAR(card.secondsLeft(), 0.1f, 1e-5f);
  card.pressClose();
  EXPECT_FALSE(card.finished());
  // 1.9 + 0.1 reaches the two-second mark, and secondsLeft() must then be exactly 0, with no
  // rounding remainder left over.
  card.update(0.1f);
  EXPECT_TRUE(card.closable());
  EXPECT_EQ(card.secondsLeft(), 0.0f);
  card.update(60.0f);
  EXPECT_FALSE(card.finished()) << "an interstitial waits for the player";
  card.pressClose();
  EXPECT_TRUE(card.finished());
}

TEST(AdvertCard, RewardedVideoPaysOnlyWhenWatchedForFiveSeconds) {
  struct Case {
    float watch;
    bool closeAfter;
    bool finished;
    bool watched;
  };
  const Case cases[] = {
      {4.9f, true, true, false},   // closed early: no reward
      {4.9f, false, false, false},  // still running
      {5.0f, false, true, true},    // ran out: closes itself, rewarded
      {0.0f, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watch);
    AdvertCard card(AdvertKind::RewardedVideo);
    EXPECT_TRUE(card.closable());
    card.update(c.watch);
    if (c.closeAfter) card.pressClose();
    EXPECT_EQ(card.finished(), c.finished);
    // The case still running at 4.9 s skips this check, as it has no result yet.
    if (c.finished) {
      EXPECT_EQ(card.watchedToEnd(), c.watched);
    }
  }
}

TEST(AdvertCard, TimeDoesNotRunBackwards) {
  AdvertCard card(AdvertKind::RewardedVideo);
  card.update(3.0f);
  // A negative step must not give time back: 5 - 3 = 2 s remain.
  card.update(-10.0f);
  EXPECT_FLOAT_EQ(card.secondsLeft(), 2.0f);
}

}  // namespace
}  // namespace cf::sdk
