#pragma once
// Navigation: the geometry of the point search. A sphere search takes the way
// points within a radius of a centre; a triangle search those inside a triangle
// on the ground that opens from just behind an origin along a direction, within
// a height band. Both skip points too near a reference point and return what they
// found in a random order.
#include <vector>

#include "engine/core/math.h"

namespace game {

class WayPoint;

class Navigation {
public:
  bool TryGetPointsInSphere(const std::vector<WayPoint*>& candidates, const engine::Vector3& center,
                            const engine::Vector3& reference, float minDistance, float radius,
                            std::vector<WayPoint*>& found) const;
  bool TryGetPointsFrustum(const std::vector<WayPoint*>& candidates, const engine::Vector3& origin,
                           const engine::Vector3& direction, const engine::Vector3& reference, float minDistance,
                           float length, std::vector<WayPoint*>& found) const;
  // On x and z only; either winding.
  static bool PointInTriangle(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                              const engine::Vector3& c);

private:
  static std::vector<WayPoint*> Shuffled(const std::vector<WayPoint*>& candidates);

  float _base = 5;     // width of the far side, metres
  float _indent = 1;   // how far behind the origin the apex lies, metres
  float _spreadY = 4;  // half the height band, metres
};

}  // namespace game
