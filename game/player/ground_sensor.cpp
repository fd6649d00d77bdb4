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

GroundSensor::GroundSensor(engine::Transform& body, std::vector<engine::Collider*> own)
    : body_(body), own_(std::move(own)) {
  RecalibrateRaycastArrayPositions();
}

void GroundSensor::SetCastOrigin(const Vector3& worldOrigin) { localOrigin_ = body_.InverseTransformPoint(worldOrigin); }

Vector3 GroundSensor::CastOrigin() const { return body_.TransformPoint(localOrigin_); }

void GroundSensor::SetArrayLayout(int rows, int raysPerRow, bool offsetRows) {
  rows_ = std::max(1, rows);
  raysPerRow_ = std::max(1, raysPerRow);
  offsetRows_ = offsetRows;
}

void GroundSensor::RecalibrateRaycastArrayPositions() { arrayPositions_ = ArrayLayout(rows_, raysPerRow_, offsetRows_); }

std::vector<Vector2> GroundSensor::ArrayLayout(int rows, int raysPerRow, bool offsetRows) {
  std::vector<Vector2> out{{0, 0}};
  rows = std::max(1, rows);
  raysPerRow = std::max(1, raysPerRow);
  for (int r = 1; r <= rows; ++r) {
    float radius = static_cast<float>(r) / static_cast<float>(rows);
    int count = raysPerRow * r;
    float step = 360.0f / static_cast<float>(count);
    float offset = offsetRows && (r % 2 == 0) ? step / 2 : 0;
    for (int i = 0; i < count; ++i) {
      float a = (offset + step * static_cast<float>(i)) * math::kDeg2Rad;
      out.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
  }
  return out;
}

bool GroundSensor::Own(const engine::Collider* c) const { return std::find(own_.begin(), own_.end(), c) != own_.end(); }

bool GroundSensor::CastRay(const Vector3& origin, Vector3& point, Vector3& normal, float& distance,
                           engine::Collider*& collider) const {
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(origin, direction_, length_, mask_,
                                                                 engine::QueryTriggerInteraction::Ignore)) {
    if (Own(h.collider)) continue;
    point = h.point;
    normal = h.normal;
    distance = h.distance;
    collider = h.collider;
    return true;
  }
  return false;
}

void GroundSensor::Cast() {
  hit_ = false;
  collider_ = nullptr;
  Vector3 origin = CastOrigin();
  switch (type_) {
    case CastType::Raycast:
      hit_ = CastRay(origin, point_, normal_, distance_, collider_);
      break;
    case CastType::RaycastArray: {
      // Rays across the cast direction; the hits are averaged.
      Vector3 right = math::Normalize(math::Cross(direction_, math::kForward));
      if (math::SqrMagnitude(right) == 0) right = math::Normalize(math::Cross(direction_, math::kRight));
      Vector3 across = math::Cross(direction_, right);
      engine::Quaternion rotation = body_.Rotation();
      Vector3 pointSum{0, 0, 0}, normalSum{0, 0, 0};
      float distanceSum = 0;
      int hits = 0;
      for (const Vector2& p : arrayPositions_) {
        Vector3 start = origin + rotation * (right * p.x + across * p.y) * radius_;
        Vector3 point, normal;
        float distance;
        engine::Collider* collider;
        if (!CastRay(start, point, normal, distance, collider)) continue;
        if (!collider_) collider_ = collider;
        pointSum += point;
        normalSum += normal;
        distanceSum += distance;
        ++hits;
      }
      hit_ = hits > 0;
      if (hit_) {
        point_ = pointSum / static_cast<float>(hits);
        normal_ = math::Normalize(normalSum);
        distance_ = distanceSum / static_cast<float>(hits);
      }
      break;
    }
    case CastType::Spherecast: {
      engine::RaycastHit h;
      if (engine::Physics::SphereCast(origin, radius_, direction_, h, length_ - radius_, mask_,
                                      engine::QueryTriggerInteraction::Ignore) &&
          !Own(h.collider)) {
        hit_ = true;
        point_ = h.point;
        normal_ = h.normal;
        collider_ = h.collider;
        distance_ = h.distance + radius_;
        // The distance along the cast to the hit point, not to the sphere's centre.
        if (realDistance_) distance_ = math::Dot(h.point - origin, direction_);
        if (realNormal_) {
          engine::RaycastHit surface;
          if (engine::Physics::Raycast(h.point - direction_ * 0.01f, direction_, surface, 0.02f, mask_,
                                       engine::QueryTriggerInteraction::Ignore))
            normal_ = surface.normal;
        }
      }
      break;
    }
  }
  (void)debug_;
}

}  // namespace game
