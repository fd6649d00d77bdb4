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

// The spring settles on its target within a few smooth times and never passes it.
TEST(Math, SmoothDampSettlesWithoutOvershoot) {
  float value = 0, velocity = 0;
  float highest = 0;
  for (int i = 0; i < 300; ++i) {
    value = SmoothDamp(value, 10.0f, velocity, 0.4f, 1.0f / 60);
    highest = std::max(highest, value);
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  EXPECT_LE(highest, 10.0f);

  Vector3 point{0, 0, 0}, speed{0, 0, 0};
  const Vector3 target{3, -4, 0};
  Vector3 after{};
  for (int i = 0; i < 180; ++i) {
    point = SmoothDamp(point, target, speed, 0.4f, 1.0f / 60);
    if (i == 5) after = point;
  }
  EXPECT_GT(Distance(after, Vector3{0, 0, 0}), 0.0f);
  EXPECT_LT(Distance(after, target), 5.0f);
  EXPECT_NEAR(Distance(point, target), 0.0f, 0.05f);
  // A zero step changes nothing.
  Vector3 held = SmoothDamp(point, target, speed, 0.4f, 0.0f);
  EXPECT_EQ(held, point);
}

}  // namespace
}  // namespace engine::math
