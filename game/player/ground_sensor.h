#pragma once
// GroundSensor: the downward probe of a character body, as a single ray, an
// array of parallel rays or a sphere cast from an origin kept relative to the
// body (so it follows the body). It never reports the body's own collider; any
// other collider, on the body's children too, is ground.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine

namespace game {

class GroundSensor {
public:
  enum class CastType { Raycast = 0, RaycastArray = 1, Spherecast = 2 };
  ENGINE_NESTED_ENUM(CastType, Raycast, RaycastArray, Spherecast)

  // `body` is the transform the origin follows; `own` is the body's collider, never reported.
  GroundSensor(engine::Transform& body, engine::Collider* own);

  void SetCastOrigin(const engine::Vector3& worldOrigin);
  engine::Vector3 CastOrigin() const;  // world
  void SetCastDirection(const engine::Vector3& worldDirection) { _direction = engine::math::Normalize(worldDirection); }
  void SetCastType(CastType type) { _type = type; }
  CastType GetCastType() const { return _type; }
  void SetSphereCastRadius(float r) { _radius = r; }
  float SphereCastRadius() const { return _radius; }
  void SetCastLength(float length) { _length = length; }
  float CastLength() const { return _length; }
  void SetLayermask(std::uint32_t mask) { _mask = mask; }
  std::uint32_t Layermask() const { return _mask; }
  void SetArrayLayout(int rows, int raysPerRow, bool offsetRows);
  void SetDebugMode(bool on) { _debug = on; }
  void SetCalculateRealDistance(bool on) { _realDistance = on; }
  void SetCalculateRealSurfaceNormal(bool on) { _realNormal = on; }
  // The ray-array start offsets (in the plane across the cast, radius 1), from the layout.
  void RecalibrateRaycastArrayPositions();
  const std::vector<engine::Vector2>& ArrayPositions() const { return _arrayPositions; }

  void Cast();
  bool HasDetectedHit() const { return _hit; }
  float GetDistance() const { return _distance; }
  engine::Vector3 GetPosition() const { return _point; }
  engine::Vector3 GetNormal() const { return _normal; }
  engine::Collider* GetCollider() const { return _collider; }

  // The ray-array offsets of a layout (rows of rays around a centre ray, radius 1).
  static std::vector<engine::Vector2> ArrayLayout(int rows, int raysPerRow, bool offsetRows);

private:
  bool Own(const engine::Collider* c) const;
  bool CastRay(const engine::Vector3& origin, engine::Vector3& point, engine::Vector3& normal, float& distance,
               engine::Collider*& collider) const;

  engine::Transform& _body;
  engine::Ref<engine::Collider> _own;
  engine::Vector3 _localOrigin{0, 0, 0};
  engine::Vector3 _direction{0, -1, 0};
  CastType _type = CastType::Raycast;
  float _radius = 0.2f;
  float _length = 1;
  std::uint32_t _mask = 0xFFFFFFFFu;
  int _rows = 1, _raysPerRow = 6;
  bool _offsetRows = false;
  bool _debug = false, _realDistance = false, _realNormal = false;
  std::vector<engine::Vector2> _arrayPositions;

  bool _hit = false;
  float _distance = 0;
  engine::Vector3 _point{0, 0, 0}, _normal{0, 1, 0};
  engine::Collider* _collider = nullptr;
};

}  // namespace game
