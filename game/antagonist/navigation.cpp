/*
 * Picks way points by distance or by a ground triangle. Both searches shuffle a copy of the
 * candidates and then filter it in that order, so a caller may take the first result as a random
 * choice. The caller's found list is cleared first, and the return value says whether anything was
 * put in it.
 */
#include "game/antagonist/navigation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "game/antagonist/way_point.h"

namespace game {

namespace math = engine::math;

// Gives each point a random key and sorts by the key alone; points with equal keys keep their
// order.
std::vector<WayPoint*> Navigation::Shuffled(const std::vector<WayPoint*>& candidates) {
  std::vector<std::pair<int, WayPoint*>> keyed;
  keyed.reserve(candidates.size());
  for (WayPoint* point : candidates) keyed.emplace_back(engine::Random::Range(0, 1 << 30), point);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<WayPoint*> result;
  result.reserve(keyed.size());
  for (auto& [key, point] : keyed) result.push_back(point);
  return result;
}

bool Navigation::TryGetPointsInSphere(const std::vector<WayPoint*>& candidates, const engine::Vector3& center,
                                      const engine::Vector3& reference, float minDistance, float radius,
                                      std::vector<WayPoint*>& found) const {
  found.clear();
  for (WayPoint* point : Shuffled(candidates)) {
    const engine::Vector3 position = point->transform().Position();
    if (math::Distance(position, reference) < minDistance) continue;
    // Squares are compared to spare a root, and the rim counts as inside: for radius 5, an offset
    // of (3, 0, 4) gives 25 <= 25.
    if (math::SqrMagnitude(position - center) <= radius * radius) found.push_back(point);
  }
  return !found.empty();
}

bool Navigation::TryGetPointsFrustum(const std::vector<WayPoint*>& candidates, const engine::Vector3& origin,
                                     const engine::Vector3& direction, const engine::Vector3& reference,
                                     float minDistance, float length, std::vector<WayPoint*>& found) const {
  found.clear();
  const engine::Vector3 n = math::Normalize(direction);
  // From origin (0, 0, 0) along z with length 10, the apex is at z = -1 and the far side at z = 9,
  // with corners at x = -2.5 and 2.5. The length is thus counted from the apex, not from the
  // origin.
  const engine::Vector3 apex = origin - n * _indent;
  const engine::Vector3 farCenter = apex + n * length;
  const engine::Vector3 side = engine::Vector3{n.z, 0, -n.x} * (_base / 2);
  const engine::Vector3 b = farCenter - side;
  const engine::Vector3 c = farCenter + side;
  for (WayPoint* point : Shuffled(candidates)) {
    const engine::Vector3 position = point->transform().Position();
    if (math::Distance(position, reference) < minDistance) continue;
    if (PointInTriangle(position, apex, b, c) && std::abs(position.y - apex.y) <= _spreadY) found.push_back(point);
  }
  return !found.empty();
}

// Inside, p lies on opposite sides of ab and ac, and on the same side of bc as of ab. Reversing
// the winding flips all three signs, so the comparisons still hold.
bool Navigation::PointInTriangle(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                                 const engine::Vector3& c) {
  auto side = [](const engine::Vector3& q, const engine::Vector3& u, const engine::Vector3& v) {
    return (q.z - u.z) * (v.x - u.x) - (q.x - u.x) * (v.z - u.z) > 0;
  };
  const bool s = side(p, a, b);
  if (side(p, a, c) == s) return false;
  return side(p, b, c) == s;
}

}  // namespace game
