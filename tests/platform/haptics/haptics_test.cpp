/*
 * Tests that a haptic impact is both recorded and passed to the attached rumble device, and that
 * it does neither while haptics are disabled. FakeRumble stands in for a controller and keeps what
 * it is given, so strength and length can be compared.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/sdl_controller_rumble.h"

namespace cf::haptics {
namespace {

struct FakeRumble : RumbleDevice {
  void rumble(const Rumble& r) override { felt.push_back(r); }
  std::vector<Rumble> felt;
};

TEST(Haptics, DeliveredImpactsAreRecordedInOrderAndFelt) {
  Haptics h;
  FakeRumble pad;
  h.attachRumble(&pad);
  h.impact(Impact::Light);
  h.impact(Impact::Heavy);
  h.impact(Impact::Light);
  EXPECT_EQ(h.delivered(), (std::vector<Impact>{Impact::Light, Impact::Heavy, Impact::Light}));
  EXPECT_EQ(h.count(Impact::Light), 2u);
  EXPECT_EQ(h.count(Impact::Medium), 0u);
  ASSERT_EQ(pad.felt.size(), 3u);
  EXPECT_GT(pad.felt[1].low, pad.felt[0].low) << "a heavy impact is stronger than a light one";
  EXPECT_GT(pad.felt[1].milliseconds, pad.felt[0].milliseconds);

  h.clearRecord();
  EXPECT_TRUE(h.delivered().empty());
  EXPECT_EQ(h.count(Impact::Light), 0u);
}

TEST(Haptics, DisabledImpactsDoNothing) {
  Haptics h;
  FakeRumble pad;
  h.attachRumble(&pad);
  EXPECT_TRUE(h.enabled()) << "on by default, like a fresh install";
  h.setEnabled(false);
  h.impact(Impact::Medium);
  EXPECT_TRUE(h.delivered().empty());
  EXPECT_TRUE(pad.felt.empty());
  h.setEnabled(true);
  // The count of 1 below shows that the impact made while disabled was dropped, not kept for
  // later.
  h.impact(Impact::Medium);
  EXPECT_EQ(h.count(Impact::Medium), 1u);
  // Null detaches the pad, so the next impact must leave its list at one entry.
  h.attachRumble(nullptr);
  h.impact(Impact::Medium);
  EXPECT_EQ(pad.felt.size(), 1u);
}

TEST(Haptics, RumbleStrengthsGrowWithTheImpactAndStayInRange) {
  const Rumble light = rumbleFor(Impact::Light), medium = rumbleFor(Impact::Medium), heavy = rumbleFor(Impact::Heavy);
  // Strict comparisons: two impacts with equal strength would feel alike and fail here.
  EXPECT_LT(light.low, medium.low);
  EXPECT_LT(medium.low, heavy.low);
  for (const Rumble& r : {light, medium, heavy}) {
    EXPECT_GE(r.low, 0.0f);
    EXPECT_LE(r.high, 1.0f);
    EXPECT_GT(r.milliseconds, 0);
  }
}

// Without SDL's controller subsystem (headless) the SDL rumble must be a safe no-op.
TEST(Haptics, SdlRumbleWithoutControllersDoesNothing) {
  SdlControllerRumble pad;
  Haptics h;
  h.attachRumble(&pad);
  h.impact(Impact::Heavy);
  // The record doesn't depend on a controller being there to play the impact.
  EXPECT_EQ(h.count(Impact::Heavy), 1u);
}

}  // namespace
}  // namespace cf::haptics
