/*
 * Groups box volumes by type and reports whether a point lies in at least one box of the requested
 * type.
 */
#include "game/antagonist/check_volume.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace game {

bool BoxVolume::Contains(const engine::Vector3& point) const {
  // The box follows the object's position but not its rotation or scale. Faces count as inside:
  // size 4 gives half 2, so a local x of 2 passes and 2.1 fails.
  const engine::Vector3 local = point - transform().Position() - _bounds.center;
  const engine::Vector3 half = _bounds.size * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

CheckVolume::CheckVolume(std::vector<BoxVolume*> volumes) {
  for (BoxVolume* volume : volumes)
    if (volume) _volumes[volume->VolumeType()].push_back(volume);
}

bool CheckVolume::Contains(BoxVolume::Type type, const engine::Vector3& point) const {
  auto found = _volumes.find(type);
  if (found == _volumes.end()) return false;
  for (BoxVolume* volume : found->second)
    if (volume->Contains(point)) return true;
  return false;
}

}  // namespace game
