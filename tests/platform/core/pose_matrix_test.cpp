/*
 * Checks that poseMatrix gives the same floats, bit for bit, as multiplying separate translation,
 * rotation and scale matrices. byProducts builds the reference and sameBits compares the two,
 * first over every combination of hand-picked edge cases, then over 2000 random poses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace cf {
namespace {

Mat4 byProducts(const Vec3& p, const Quat& q, const Vec3& s) {
  // The rightmost factor acts first: a point is scaled, then rotated, then moved.
  return glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), s);
}

// Bit for bit, so a -0 against a +0 fails too.
::testing::AssertionResult sameBits(const Mat4& a, const Mat4& b) {
  // glm indexes by column first, so entry [3][0] in a failure message is the x translation.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::memcmp(&a[i][j], &b[i][j], sizeof(float)) != 0)
        return ::testing::AssertionFailure() << "entry [" << i << "][" << j << "]: " << a[i][j] << " against " << b[i][j];
  return ::testing::AssertionSuccess();
}

TEST(PoseMatrix, SameBitsAsTheProducts) {
  // Exact zeros (and negative zeros) are where a short cut would differ:
  // axis rotations, zero and negative-zero coordinates, zero and mirrored scales.
  const std::vector<Quat> rotations = {
      Quat(1, 0, 0, 0),        Quat(-1, 0, 0, 0),           glm::angleAxis(glm::radians(90.0f), kUp),
      quatFromEuler({0, 180, 0}), quatFromEuler({-90, 0, 0}), quatFromEuler({30, -45, 170}),
      Quat(0, 0, -1, 0),       Quat(0.5f, -0.5f, 0.5f, -0.5f)};
  const std::vector<Vec3> positions = {Vec3(0), Vec3(-0.0f), Vec3(1, -0.0f, -2.5f), Vec3(-3e-5f, 1e4f, 0)};
  const std::vector<Vec3> scales = {Vec3(1), Vec3(0), Vec3(0, 0.3f, 0), Vec3(2, 0.5f, 7), Vec3(-1, 1, 1),
                                    Vec3(-0.0f, 1, 1), Vec3(1e-30f, 1, 1)};
  for (const Quat& q : rotations)
    for (const Vec3& p : positions)
      for (const Vec3& s : scales) EXPECT_TRUE(sameBits(poseMatrix(p, q, s), byProducts(p, q, s)));

  // The fixed seed gives the same poses on each run, so the n printed with a failure leads back to
  // the same pose.
  Random random(7);
  for (int n = 0; n < 2000; ++n) {
    const Quat q = glm::normalize(Quat(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                                       random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)));
    const Vec3 p(random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f));
    // The z scale may be negative, which brings mirrored poses into the random part too.
    const Vec3 s(random.range(0.0f, 3.0f), random.range(0.0f, 3.0f), random.range(-3.0f, 3.0f));
    EXPECT_TRUE(sameBits(poseMatrix(p, q, s), byProducts(p, q, s))) << n;
  }
}

}  // namespace
}  // namespace cf
