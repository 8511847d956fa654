/*
 * Checks the SDK in two settings: headless, where it settles requests by itself, and with
 * OverlayCards attached, where the player's presses and the cards' clock decide. In both, a
 * request only starts something, and its completion waits for a later sdk.update(). Many tests
 * therefore make a call, check that nothing has run, update, and check again. The log tests point
 * eventsLog into a temporary directory and compare the file line by line.
 */
#include "platform/sdk/sdk.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdk/cohorts.h"
#include "platform/sdk/overlay_cards.h"
#include "platform/store/temp_dir.h"

namespace cf::sdk {
namespace {

using cf::testing::TempDir;

// A final newline adds no empty entry, since getline then fails with nothing read. An unfinished
// last line would still be returned.
std::vector<std::string> lines(const std::filesystem::path& p) {
  std::istringstream in(cf::testing::readFile(p));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Counts every completion the game can be handed.
struct Completions {
  // Counters rather than flags, so that a completion delivered twice shows up. The -1 height
  // cannot be mistaken for a reported one.
  int interstitial = 0;
  int rewarded = 0;
  bool rewardedSuccess = false;
  int banner = 0;
  float bannerHeight = -1.0f;
  int consentClosed = 0;
  int consentAnswered = 0;
  bool applies = false;

  // Makes one request of each of the five kinds. The callbacks capture this, so the object must
  // stay where it is until they have been delivered.
  void askAll(Sdk& sdk) {
    sdk.showInterstitial([this] { ++interstitial; });
    sdk.showRewardedVideo([this](bool ok) {
      ++rewarded;
      rewardedSuccess = ok;
    });
    sdk.showBanner([this](float h) {
      ++banner;
      bannerHeight = h;
    });
    sdk.showConsentSettings([this] { ++consentClosed; });
    sdk.requestConsentApplies([this](bool a) {
      ++consentAnswered;
      applies = a;
    });
  }
  int total() const { return interstitial + rewarded + banner + consentClosed + consentAnswered; }
};

TEST(Sdk, HeadlessCompletionsArriveAtTheNextUpdateNeverInsideTheCall) {
  Sdk sdk;
  Completions c;
  c.askAll(sdk);
  EXPECT_EQ(c.total(), 0);
  // Counting the queue as well shows that the five completions are waiting, not dropped.
  EXPECT_EQ(sdk.queuedCompletions(), 5u);
  sdk.update(0.016f);
  EXPECT_EQ(c.interstitial, 1);
  EXPECT_EQ(c.rewarded, 1);
  EXPECT_TRUE(c.rewardedSuccess);
  EXPECT_EQ(c.banner, 1);
  EXPECT_EQ(c.bannerHeight, 50.0f);
  EXPECT_EQ(c.consentClosed, 1);
  EXPECT_EQ(c.consentAnswered, 1);
  EXPECT_TRUE(c.applies);
  // The second update finds nothing left, so the total stays at 5.
  sdk.update(0.016f);
  EXPECT_EQ(c.total(), 5) << "each completion is delivered once";
}

TEST(Sdk, RequestMadeInsideACompletionWaitsForTheFollowingUpdate) {
  Sdk sdk;
  int first = 0, second = 0;
  // The inner request is made while update() is handing out completions. An update that went on
  // until its queue was empty would deliver it at once, and second would already be 1 after the
  // first update.
  sdk.showInterstitial([&] {
    ++first;
    sdk.showInterstitial([&] { ++second; });
  });
  sdk.update(0.016f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  sdk.update(0.016f);
  EXPECT_EQ(second, 1);
}

TEST(Sdk, UnavailableRewardedVideoReportsNoSuccess) {
  Sdk sdk;
  sdk.setRewardedAvailable(false);
  EXPECT_FALSE(sdk.isRewardedVideoAvailable());
  int calls = 0;
  // Starts as true, so only a delivered false can make the last check pass.
  bool success = true;
  sdk.showRewardedVideo([&](bool ok) {
    ++calls;
    success = ok;
  });
  sdk.update(0.016f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(success);
}

TEST(Sdk, FailedRewardedVideoCanStaySilentLikeSomePublisherSdks) {
  SdkSettings settings;
  // With this off, the request made while no video is available gets no callback at all, not even
  // a false one. A game that waits for an answer has to cope with that, and results holds just the
  // true of the second request.
  settings.reportRewardedFailure = false;
  Sdk sdk(settings);
  std::vector<bool> results;
  sdk.setRewardedAvailable(false);
  sdk.showRewardedVideo([&](bool ok) { results.push_back(ok); });
  sdk.setRewardedAvailable(true);
  sdk.showRewardedVideo([&](bool ok) { results.push_back(ok); });
  sdk.update(0.016f);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(Sdk, EveryCallIsLoggedAsOneExactJsonLine) {
  TempDir dir;
  const auto path = dir / "logs" / "events.jsonl";
  {
    SdkSettings settings;
    settings.cohort = "Jetpack";
    settings.eventsLog = path;
    settings.consentApplies = false;
    Sdk sdk(settings);
    sdk.showConsentBanner();
    sdk.showCrossPromo();
    // A null callback is allowed: the request is still logged, and so is its completion at the
    // next update.
    sdk.showBanner(nullptr);
    sdk.gameStarted("1");
    sdk.hideCrossPromo();
    sdk.gameFinished("1", true, 123);
    sdk.gameFinished("12", false, 0);
    sdk.showInterstitial(nullptr);
    sdk.showRewardedVideo(nullptr);
    sdk.setRewardedAvailable(false);
    sdk.showRewardedVideo(nullptr);
    // Four completions wait here and come out in the order of the requests: banner, interstitial,
    // the rewarded video that was shown, then the skipped one with success false. Their log lines
    // are written at delivery, which puts them after rewarded_skipped.
    sdk.update(0.016f);
    sdk.showConsentSettings(nullptr);
    sdk.requestConsentApplies(nullptr);
    sdk.hideBanner();
    sdk.showCohortDebugMenu();
    sdk.setCohort("Sideview");
    // Delivers the two consent completions. They were requested before hideBanner(), yet their
    // lines come last, because the calls in between log at once.
    sdk.update(0.016f);
  }
  const std::vector<std::string> expected = {
      R"({"event":"session_started","cohort":"Jetpack"})",
      R"({"event":"consent_banner_shown"})",
      R"({"event":"cross_promo_shown"})",
      R"({"event":"banner_shown"})",
      R"({"event":"game_started","level":"1"})",
      R"({"event":"cross_promo_hidden"})",
      R"({"event":"game_finished","completed":true,"score":123,"level":"1"})",
      R"({"event":"game_finished","completed":false,"score":0,"level":"12"})",
      R"({"event":"interstitial_shown"})",
      R"({"event":"rewarded_shown"})",
      R"({"event":"rewarded_skipped","reason":"unavailable"})",
      R"({"event":"banner_displayed","height":50})",
      R"({"event":"interstitial_closed"})",
      R"({"event":"rewarded_completed","success":true})",
      R"({"event":"rewarded_completed","success":false})",
      R"({"event":"consent_settings_shown"})",
      R"({"event":"consent_applies_requested"})",
      R"({"event":"banner_hidden"})",
      R"({"event":"cohort_debug_menu_shown"})",
      R"({"event":"cohort_changed","cohort":"Sideview"})",
      R"({"event":"consent_settings_closed"})",
      R"({"event":"consent_applies","applies":false})",
  };
  // Compares the whole file, so an extra line, a missing one or a change in key order fails too.
  EXPECT_EQ(lines(path), expected);
}

TEST(Sdk, KilledGameKeepsItsLog) {
  TempDir dir;
  const auto path = dir / "events.jsonl";
  // The child gets its own copy of the process and plays the killed game, while the parent waits
  // and then reads the file.
  const pid_t pid = fork();
  if (pid == 0) {
    SdkSettings settings;
    settings.eventsLog = path;
    Sdk sdk(settings);
    sdk.gameStarted("3");
    // SIGKILL runs no destructor and flushes no buffer, so the line survives only if gameStarted()
    // has already handed it to the kernel.
    raise(SIGKILL);
    // Reached only if the signal failed. It keeps the child from running on into the parent's
    // checks, and a normal exit makes WIFSIGNALED false.
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto got = lines(path);
  // session_started is written first, so the event under test is the second line. The assert also
  // guards the index below.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], R"({"event":"game_started","level":"3"})");
}

TEST(Sdk, LogThatCannotBeOpenedIsReportedAndSkipped) {
  TempDir dir;
  cf::testing::writeFile(dir / "file", "x");
  SdkSettings settings;
  // A regular file stands where a directory is needed, so the open fails whatever rights the test
  // runs with.
  settings.eventsLog = dir / "file" / "events.jsonl";
  ::testing::internal::CaptureStderr();
  Sdk sdk(settings);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("events log"), std::string::npos) << err;
  // Losing the log must not stop the SDK: completions still arrive.
  int done = 0;
  sdk.showInterstitial([&] { ++done; });
  sdk.update(0.016f);
  EXPECT_EQ(done, 1);
}

TEST(Sdk, CohortComesFromTheSettingsAndTheDebugMenu) {
  EXPECT_EQ(Sdk().cohort(), "");
  SdkSettings settings;
  settings.cohort = "TapnHold";
  Sdk sdk(settings);
  EXPECT_EQ(sdk.cohort(), "TapnHold");

  sdk.showCohortDebugMenu();  // headless: nobody to pick
  EXPECT_EQ(sdk.cohort(), "TapnHold");

  OverlayCards cards;
  sdk.attachPresenter(&cards);
  sdk.showCohortDebugMenu();
  ASSERT_TRUE(cards.cohortMenuOpen());
  EXPECT_EQ(cards.cohortMenuCurrent(), "TapnHold");
  EXPECT_EQ(cards.cohortMenuNames().size(), kCohortNames.size());
  EXPECT_EQ(cards.cohortMenuNames().back(), "") << "the last entry is no cohort";
  // An unknown name must change nothing and leave the menu open for a proper choice.
  cards.chooseCohort("NotACohort");
  EXPECT_TRUE(cards.cohortMenuOpen()) << "only offered names can be picked";
  cards.chooseCohort("WaterBounce");
  EXPECT_FALSE(cards.cohortMenuOpen());
  EXPECT_EQ(sdk.cohort(), "WaterBounce");

  sdk.showCohortDebugMenu();
  // The empty entry is a real choice that clears the cohort, not a cancel that would keep
  // WaterBounce.
  cards.chooseCohort("");
  EXPECT_EQ(sdk.cohort(), "");
  // cards is declared after sdk and is therefore destroyed first. Detaching here keeps the SDK
  // from holding a pointer to a presenter that is gone.
  sdk.attachPresenter(nullptr);
}

// Gives a test a fresh SDK with cards already attached. Members die in reverse order, cards before
// sdk, so the destructor detaches while both still exist.
class SdkWithCards : public ::testing::Test {
 protected:
  SdkWithCards() { sdk.attachPresenter(&cards); }
  ~SdkWithCards() override { sdk.attachPresenter(nullptr); }

  // Runs `seconds` of frames of 1/60 s through the cards and the SDK, as the window loop would.
  void run(float seconds) {
    // The cards go first, so a card that ends in this frame has its completion delivered by the
    // sdk.update() of the same frame. Adding float steps can end a frame early or late, which is
    // why callers run 2.1 s and 5.2 s to pass limits of 2 s and 5 s.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      cards.update(1.0f / 60.0f);
      sdk.update(1.0f / 60.0f);
    }
  }

  Sdk sdk;
  OverlayCards cards;
};

TEST_F(SdkWithCards, InterstitialCompletesOnlyAfterThePlayerClosesIt) {
  int done = 0;
  sdk.showInterstitial([&] { ++done; });
  ASSERT_NE(cards.advert(), nullptr);
  EXPECT_EQ(cards.advert()->kind(), AdvertKind::Interstitial);
  EXPECT_TRUE(sdk.advertShowing());
  run(1.0f);
  cards.pressAdvertClose();  // too early: the button is not there yet
  // At about 1.5 s the card must still be there: the early press was dropped.
  run(0.5f);
  EXPECT_NE(cards.advert(), nullptr);
  // About 2.5 s in all. The close button works by now, but time alone must not complete an
  // interstitial.
  run(1.0f);
  EXPECT_EQ(done, 0);
  cards.pressAdvertClose();
  EXPECT_EQ(cards.advert(), nullptr);
  EXPECT_FALSE(sdk.advertShowing());
  EXPECT_EQ(done, 0) << "delivered from the SDK's update, not from the click";
  sdk.update(0.016f);
  EXPECT_EQ(done, 1);
}

TEST_F(SdkWithCards, RewardedVideoSucceedsOnlyWhenWatchedToTheEnd) {
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };

  sdk.showRewardedVideo(record);
  run(2.0f);
  // Closed after about 2 of its 5 seconds, so the first result is false.
  cards.pressAdvertClose();
  sdk.update(0.016f);

  sdk.showRewardedVideo(record);
  // The video runs out inside this loop and the loop's own sdk.update() delivers the true, so no
  // further update is needed.
  run(5.2f);
  EXPECT_EQ(cards.advert(), nullptr) << "the finished video closes itself";
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(SdkWithCards, SecondAdvertWhileOneIsOnScreenIsSkippedButStillCompletes) {
  int interstitials = 0;
  std::vector<bool> rewarded;
  sdk.showInterstitial([&] { ++interstitials; });
  // The first advert is on screen, so this request and the rewarded one below are skipped. Both
  // are still answered, so a game waiting for its callback does not hang.
  sdk.showInterstitial([&] { ++interstitials; });
  sdk.showRewardedVideo([&](bool ok) { rewarded.push_back(ok); });
  sdk.update(0.016f);
  // This 1 belongs to the skipped second request; the first is still waiting for the player.
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewarded, std::vector<bool>{false});
  run(2.1f);
  cards.pressAdvertClose();
  sdk.update(0.016f);
  EXPECT_EQ(interstitials, 2);
}

TEST_F(SdkWithCards, DetachingThePresenterClosesWhatItShowed) {
  int interstitials = 0, consent = 0;
  sdk.showInterstitial([&] { ++interstitials; });
  sdk.showConsentSettings([&] { ++consent; });
  EXPECT_TRUE(cards.consentSettingsOpen());
  // Nobody can close these screens for the SDK any more, so detaching completes both requests; the
  // next update delivers them.
  sdk.attachPresenter(nullptr);
  sdk.update(0.016f);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(consent, 1);
  // The old screen's late report is ignored.
  run(2.1f);
  // The cards still show the old screens and report their closing. Counting those reports would
  // raise both counters to 2.
  cards.pressAdvertClose();
  cards.closeConsentSettings();
  sdk.update(0.016f);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(consent, 1);
}

TEST_F(SdkWithCards, TheConsentNoticeStaysAwayOnceAnswered) {
  sdk.showConsentBanner();
  ASSERT_TRUE(cards.consentBannerVisible());
  sdk.showConsentBanner();  // asked again before an answer: still up
  EXPECT_TRUE(cards.consentBannerVisible());
  cards.dismissConsentBanner();
  sdk.showConsentBanner();  // the next attempt asks again
  EXPECT_FALSE(cards.consentBannerVisible());
}

TEST_F(SdkWithCards, ScreensFollowTheSdkCalls) {
  float height = 0.0f;
  sdk.showBanner([&](float h) { height = h; });
  sdk.showCrossPromo();
  sdk.showConsentBanner();
  EXPECT_TRUE(cards.bannerVisible());
  EXPECT_TRUE(cards.crossPromoVisible());
  EXPECT_TRUE(cards.consentBannerVisible());
  sdk.update(0.016f);
  // With cards attached, the reported height must agree with the banner they show.
  EXPECT_EQ(height, cards.bannerHeight());
  sdk.hideBanner();
  sdk.hideCrossPromo();
  EXPECT_FALSE(cards.bannerVisible());
  EXPECT_FALSE(cards.crossPromoVisible());

  int closed = 0;
  sdk.showConsentSettings([&] { ++closed; });
  cards.closeConsentSettings();
  EXPECT_EQ(closed, 0);
  sdk.update(0.016f);
  EXPECT_EQ(closed, 1);
}

TEST(Sdk, PresenterThatOutlivesTheSdkReportsIntoNothing) {
  // Declared outside the block so that the cards live longer than the SDK and still hold its open
  // request.
  OverlayCards cards;
  {
    Sdk sdk;
    sdk.attachPresenter(&cards);
    sdk.showRewardedVideo([](bool) { FAIL() << "must not run after the SDK is gone"; });
  }
  // A rewarded video can be closed from the start, so this press ends the card without any time
  // passing.
  cards.pressAdvertClose();  // would call into the destroyed SDK if it were not guarded
  EXPECT_EQ(cards.advert(), nullptr);
}

}  // namespace
}  // namespace cf::sdk
