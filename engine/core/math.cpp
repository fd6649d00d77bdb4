/*
 * Implements rotation, vector, scalar and color helpers over glm, with angles in degrees at the
 * interface and radians inside. Degenerate input, such as a zero axis or equal bounds, mostly gets
 * a fixed fallback instead of a division by zero. The SmoothDamp overloads keep their state in the
 * caller's velocity, which must be passed back on the next call.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {
namespace {
float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which must read as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quaternion Euler(const Vector3& degrees) {
  Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
  Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
  Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
  // The rightmost factor acts first: a vector turns about z, then x, then y. EulerAngles relies on
  // this order.
  return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element just past 1, where asin would give NaN.
  float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    // Both elements carry the factor cos x, which cancels in atan2; near 90 degrees of pitch it
    // vanishes, hence the other branch.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalize(axis);
  if (n == kZero) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalize(forward);
  if (f == kZero) return Identity();
  Vector3 u = up;
  // An up vector that is zero or parallel to forward gives no right axis, so kForward stands in,
  // and kUp if forward itself lies along kForward.
  if (SqrMagnitude(Cross(u, f)) < 1e-10f) u = kForward;
  if (SqrMagnitude(Cross(u, f)) < 1e-10f) u = kUp;
  Vector3 r = Normalize(Cross(u, f));
  Vector3 u2 = Cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u2, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalize(from), b = Normalize(to);
  if (a == kZero || b == kZero) return Identity();
  return glm::rotation(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // Snaps angles under about 0.16 degrees to 0, where acos is imprecise in float.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle == 0.0f) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Normalize(const Vector3& v) {
  float m = Magnitude(v);
  // Too short a vector gives exactly kZero, which the rotation builders above compare against.
  return m > kEpsilon ? v / m : kZero;
}

Vector2 Normalize(const Vector2& v) {
  float m = std::sqrt(glm::dot(v, v));
  return m > kEpsilon ? v / m : Vector2{0, 0};
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  // The cross product points along the turn: from +x to +y about +z gives 90, and the reverse
  // gives -90.
  return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  float sq = SqrMagnitude(normal);
  // A normal near zero leaves v whole, while Project returns zero, so the two parts still add up
  // to v.
  if (sq < 1e-15f) return v;
  return v - normal * (Dot(v, normal) / sq);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  float sq = SqrMagnitude(onNormal);
  if (sq < 1e-15f) return kZero;
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float dist = Magnitude(d);
  // The zero test matters for a negative maxDistance, which moves away from the target and would
  // otherwise divide by zero there.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d / dist * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = SqrMagnitude(v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor makes negatives wrap upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding, so
// length itself can be returned.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// The shortest signed turn, above -180 and up to 180: from 10 to 350 the repeat gives 340, so the
// result is -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, to go the short way: from 350 towards 10 by 5 gives 355.
  return MoveTowards(current, current + delta, maxDelta);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For length 5, t = 7 is on the way back and gives 5 - 2 = 3.
  return length - std::abs(t - length);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// The spring's exact step is approximated by the usual rational form of exp(-omega dt),
// and the result is kept from passing the target within one step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the goal closer: from 0 to 100 with maxSpeed 10 and smoothTime 0.5,
  // change is -5 and the goal is 5.
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // True when the output has passed the real target from either side; stopping there prevents
  // oscillation.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits the length and not each axis, so the direction of travel is kept.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = goal + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target along the way from current.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Vector3{0, 0, 0};
  }
  return output;
}

bool Approximately(float a, float b) {
  // The tolerance is relative, 0.001 at 1000, with a floor of 8e-6 that takes over below magnitude
  // 8.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::lrint(v)); }
float Round(float v) { return std::nearbyint(v); }

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Applied right to left: scale, then rotate, then translate.
  return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
}

// The w of 1 lets translation apply, and the resulting w is dropped without a perspective divide;
// MultiplyVector's w of 0 leaves translation out.
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
Vector3 MultiplyVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

}  // namespace engine::math
