#pragma once
// GroundSensor: the downward probe of a character body, as a single ray, an
// array of parallel rays or a sphere cast from an origin kept relative to the
// body (so it follows the body). It never reports the body's own colliders.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine

namespace game {

class GroundSensor {
public:
  enum class CastType { Raycast = 0, RaycastArray = 1, Spherecast = 2 };
  ENGINE_NESTED_ENUM(CastType, Raycast, RaycastArray, Spherecast)

  // `body` is the transform the origin follows; `own` are colliders never reported.
  GroundSensor(engine::Transform& body, std::vector<engine::Collider*> own);

  void SetCastOrigin(const engine::Vector3& worldOrigin);
  engine::Vector3 CastOrigin() const;  // world
  void SetCastDirection(const engine::Vector3& worldDirection) { direction_ = engine::math::Normalize(worldDirection); }
  void SetCastType(CastType type) { type_ = type; }
  CastType GetCastType() const { return type_; }
  void SetSphereCastRadius(float r) { radius_ = r; }
  float SphereCastRadius() const { return radius_; }
  void SetCastLength(float length) { length_ = length; }
  float CastLength() const { return length_; }
  void SetLayermask(std::uint32_t mask) { mask_ = mask; }
  std::uint32_t Layermask() const { return mask_; }
  void SetArrayLayout(int rows, int raysPerRow, bool offsetRows);
  void SetDebugMode(bool on) { debug_ = on; }
  void SetCalculateRealDistance(bool on) { realDistance_ = on; }
  void SetCalculateRealSurfaceNormal(bool on) { realNormal_ = on; }
  // The ray-array start offsets (in the plane across the cast, radius 1), from the layout.
  void RecalibrateRaycastArrayPositions();
  const std::vector<engine::Vector2>& ArrayPositions() const { return arrayPositions_; }

  void Cast();
  bool HasDetectedHit() const { return hit_; }
  float GetDistance() const { return distance_; }
  engine::Vector3 GetPosition() const { return point_; }
  engine::Vector3 GetNormal() const { return normal_; }
  engine::Collider* GetCollider() const { return collider_; }

  // The ray-array offsets of a layout (rows of rays around a centre ray, radius 1).
  static std::vector<engine::Vector2> ArrayLayout(int rows, int raysPerRow, bool offsetRows);

private:
  bool Own(const engine::Collider* c) const;
  bool CastRay(const engine::Vector3& origin, engine::Vector3& point, engine::Vector3& normal, float& distance,
               engine::Collider*& collider) const;

  engine::Transform& body_;
  std::vector<engine::Collider*> own_;
  engine::Vector3 localOrigin_{0, 0, 0};
  engine::Vector3 direction_{0, -1, 0};
  CastType type_ = CastType::Raycast;
  float radius_ = 0.2f;
  float length_ = 1;
  std::uint32_t mask_ = 0xFFFFFFFFu;
  int rows_ = 1, raysPerRow_ = 6;
  bool offsetRows_ = false;
  bool debug_ = false, realDistance_ = false, realNormal_ = false;
  std::vector<engine::Vector2> arrayPositions_;

  bool hit_ = false;
  float distance_ = 0;
  engine::Vector3 point_{0, 0, 0}, normal_{0, 1, 0};
  engine::Collider* collider_ = nullptr;
};

}  // namespace game
