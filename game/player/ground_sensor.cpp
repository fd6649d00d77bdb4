/*
 * Probes for ground along a direction and keeps the outcome until the next Cast. The setters only
 * store parameters. Cast reads them, clears the hit flag and the collider, and then fills in the
 * results of the chosen cast type. The ray types go through CastRay, which filters out the body's
 * own collider, while the sphere type queries physics directly. A miss leaves the previous point,
 * normal and distance in place, so HasDetectedHit must be checked before they are read.
 */
#include "game/player/ground_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

GroundSensor::GroundSensor(engine::Transform& body, engine::Collider* own) : _body(body), _own(own) {
  RecalibrateRaycastArrayPositions();
}

// The origin is stored in body space and converted back at each cast, so it moves and turns with
// the body without being set again.
void GroundSensor::SetCastOrigin(const Vector3& worldOrigin) { _localOrigin = _body.InverseTransformPoint(worldOrigin); }

Vector3 GroundSensor::CastOrigin() const { return _body.TransformPoint(_localOrigin); }

// Stores the layout only. The ray offsets stay as they were until RecalibrateRaycastArrayPositions
// runs.
void GroundSensor::SetArrayLayout(int rows, int raysPerRow, bool offsetRows) {
  _rows = std::max(1, rows);
  _raysPerRow = std::max(1, raysPerRow);
  _offsetRows = offsetRows;
}

void GroundSensor::RecalibrateRaycastArrayPositions() { _arrayPositions = ArrayLayout(_rows, _raysPerRow, _offsetRows); }

// Builds a centre point plus concentric rings, ring r holding raysPerRow * r points at radius r /
// rows. For 2 rows and 6 rays that is 1 centre point, 6 points at radius 0.5 and 12 at radius 1,
// 19 in all.
std::vector<Vector2> GroundSensor::ArrayLayout(int rows, int raysPerRow, bool offsetRows) {
  std::vector<Vector2> out{{0, 0}};
  rows = std::max(1, rows);
  raysPerRow = std::max(1, raysPerRow);
  for (int r = 1; r <= rows; ++r) {
    float radius = static_cast<float>(r) / static_cast<float>(rows);
    int count = raysPerRow * r;
    float step = 360.0f / static_cast<float>(count);
    // Even rings turn by half a step so their rays fall between the unshifted angles. With 12 rays
    // the step is 30 degrees and the ring starts at 15.
    float offset = offsetRows && (r % 2 == 0) ? step / 2 : 0;
    for (int i = 0; i < count; ++i) {
      float a = (offset + step * static_cast<float>(i)) * math::kDeg2Rad;
      out.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
  }
  return out;
}

// The null test matters when the sensor has no own collider: two null pointers would otherwise
// compare equal.
bool GroundSensor::Own(const engine::Collider* c) const { return c && _own.Get() == c; }

// The output arguments are written only when true is returned, so a caller's values survive a
// miss.
bool GroundSensor::CastRay(const Vector3& origin, Vector3& point, Vector3& normal, float& distance,
                           engine::Collider*& collider) const {
  auto take = [&](const engine::RaycastHit& h) {
    point = h.point;
    normal = h.normal;
    distance = h.distance;
    collider = h.collider;
    return true;
  };
  // The closest hit first: it allocates nothing, and the body's own collider,
  // which holds the origin, is never reported by it.
  engine::RaycastHit closest;
  if (!engine::Physics::Raycast(origin, _direction, closest, _length, _mask, engine::QueryTriggerInteraction::Ignore))
    return false;
  if (!Own(closest.collider)) return take(closest);
  // An origin outside the own collider: look past it.
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(origin, _direction, _length, _mask,
                                                                 engine::QueryTriggerInteraction::Ignore))
    if (!Own(h.collider)) return take(h);
  return false;
}

void GroundSensor::Cast() {
  _hit = false;
  _collider = nullptr;
  Vector3 origin = CastOrigin();
  switch (_type) {
    case CastType::Raycast:
      _hit = CastRay(origin, _point, _normal, _distance, _collider);
      break;
    case CastType::RaycastArray: {
      // Rays across the cast direction; the hits are averaged.
      Vector3 right = math::Normalize(math::Cross(_direction, math::kForward));
      // A direction parallel to kForward gives a zero cross product, which spans no plane, so
      // kRight serves as the second axis instead.
      if (math::SqrMagnitude(right) == 0) right = math::Normalize(math::Cross(_direction, math::kRight));
      Vector3 across = math::Cross(_direction, right);
      engine::Quaternion rotation = _body.Rotation();
      Vector3 pointSum{0, 0, 0}, normalSum{0, 0, 0};
      float distanceSum = 0;
      int hits = 0;
      for (const Vector2& p : _arrayPositions) {
        // The offsets are for radius 1 and are scaled here: with _radius 0.2, a ring at 0.5 starts
        // its rays 0.1 from the origin.
        Vector3 start = origin + rotation * (right * p.x + across * p.y) * _radius;
        Vector3 point, normal;
        float distance;
        engine::Collider* collider;
        if (!CastRay(start, point, normal, distance, collider)) continue;
        // The collider cannot be averaged, so the first ray that hits supplies it. The centre ray
        // comes first in the array and therefore has precedence.
        if (!_collider) _collider = collider;
        pointSum += point;
        normalSum += normal;
        distanceSum += distance;
        ++hits;
      }
      _hit = hits > 0;
      // Without a hit the averages would divide by zero.
      if (_hit) {
        _point = pointSum / static_cast<float>(hits);
        _normal = math::Normalize(normalSum);
        _distance = distanceSum / static_cast<float>(hits);
      }
      break;
    }
    case CastType::Spherecast: {
      engine::RaycastHit h;
      // The sphere's centre travels only _length - _radius, so that its leading edge ends at
      // _length. With length 1 and radius 0.2 the centre moves 0.8.
      if (engine::Physics::SphereCast(origin, _radius, _direction, h, _length - _radius, _mask,
                                      engine::QueryTriggerInteraction::Ignore) &&
          !Own(h.collider)) {
        _hit = true;
        _point = h.point;
        _normal = h.normal;
        _collider = h.collider;
        // Adding the radius turns the centre's travel into the reach of the leading edge: a travel
        // of 0.5 with radius 0.2 gives 0.7.
        _distance = h.distance + _radius;
        // The distance along the cast to the hit point, not to the sphere's centre.
        if (_realDistance) _distance = math::Dot(h.point - origin, _direction);
        // A sphere touching an edge can report a normal that differs from that of the face. A
        // short ray from 0.01 before the contact to 0.01 beyond it reads the face's normal, and if
        // it misses, the sphere's normal stays.
        if (_realNormal) {
          engine::RaycastHit surface;
          if (engine::Physics::Raycast(h.point - _direction * 0.01f, _direction, surface, 0.02f, _mask,
                                       engine::QueryTriggerInteraction::Ignore))
            _normal = surface.normal;
        }
      }
      break;
    }
  }
  (void)_debug;
}

}  // namespace game
