#pragma once
// Vectors, quaternions and the fixed conventions: metres, seconds, degrees in
// every public API; Y up, left-handed, +Z forward, +X right; Euler angles are
// applied Z, then X, then Y; positive pitch looks down, positive yaw turns right.
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline const Vector3 kZero{0, 0, 0};
inline const Vector3 kOne{1, 1, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (applied Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along forward and whose +Y is as close to up as possible.
// A zero forward gives identity; forward parallel to up falls back to world forward as up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& q);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
inline Vector3 Forward(const Quaternion& q) { return q * kForward; }
inline Vector3 Up(const Quaternion& q) { return q * kUp; }
inline Vector3 Right(const Quaternion& q) { return q * kRight; }

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
// Unit vector along v; a zero (or nearly zero) vector gives zero.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// Signed angle in degrees from `from` to `to` around `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 Scale(const Vector3& a, const Vector3& b);

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// A critically damped spring toward target: reaches it in about smoothTime
// seconds without overshooting; velocity carries the spring's state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());
bool Approximately(float a, float b);
// Halves round to even.
int RoundToInt(float v);
float Round(float v);
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

// Transform matrices (translation, rotation, scale).
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4& m, const Vector3& v);

}  // namespace math
}  // namespace engine
