#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine::math {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, AxesAndEulerConventions) {
  ExpectNear(Euler(0, 90, 0) * kForward, kRight);   // positive yaw turns right
  ExpectNear(Euler(90, 0, 0) * kForward, kDown);    // positive pitch looks down
  ExpectNear(Euler(0, 0, 90) * kRight, kUp);        // roll about +Z
  // Z first, then X, then Y.
  Quaternion q = Euler(30, 40, 50);
  Quaternion manual = AngleAxis(40, kUp) * AngleAxis(30, kRight) * AngleAxis(50, kForward);
  EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 170, 5}, {80, 300, 200}, {90, 45, 0}, {270, 10, 0}};
  for (const Vector3& e : cases) {
    Quaternion q = Euler(e);
    Quaternion back = Euler(EulerAngles(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    Vector3 angles = EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f);
      EXPECT_LT(angles[i], 360.0f);
    }
  }
}

TEST(Math, LookRotation) {
  EXPECT_EQ(LookRotation(kZero), Identity());
  ExpectNear(LookRotation(kRight) * kForward, kRight);
  ExpectNear(LookRotation({0, 0, -1}) * kUp, kUp);
  // Forward parallel to up falls back to world forward as the up direction.
  Quaternion up = LookRotation(kUp, kUp);
  ExpectNear(up * kForward, kUp);
  ExpectNear(up * kUp, kForward);
}

TEST(Math, NormalizeAndRounding) {
  ExpectNear(Normalize(kZero), kZero);
  ExpectNear(Normalize(Vector3{0, 3, 4}), {0, 0.6f, 0.8f});
  EXPECT_EQ(RoundToInt(0.5f), 0);
  EXPECT_EQ(RoundToInt(1.5f), 2);
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-0.5f), 0);
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
}

}  // namespace
}  // namespace engine::math
