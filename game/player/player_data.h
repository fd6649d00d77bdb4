#pragma once
// The player's tuning record, filled in its data asset; no code defaults.
#include <cstdint>

namespace game {

class PlayerData {
public:
  // Force of a plain drop of the held item.
  float DropForce() const { return _dropForce; }
  // Duration of the pull-back of a dropped item that meets a wall.
  float WallDropDuration() const { return _wallDropDuration; }
  // Duration of the move of a picked-up item into the hands.
  float AnimationDuration() const { return _animationDuration; }
  // Length of the targeting ray.
  float RaycastDistance() const { return _raycastDistance; }
  // Period of the targeting pass, in milliseconds.
  std::int32_t UpdateDelay() const { return _updateDelay; }

  template <class V>
  void Fields(V& v) {
    v("DropForce", _dropForce);
    v("WallDropDuration", _wallDropDuration);
    v("AnimationDuration", _animationDuration);
    v("RaycastDistance", _raycastDistance);
    v("UpdateDelay", _updateDelay);
  }

private:
  float _dropForce = 0;
  float _wallDropDuration = 0;
  float _animationDuration = 0;
  float _raycastDistance = 0;
  std::int32_t _updateDelay = 0;
};

}  // namespace game
