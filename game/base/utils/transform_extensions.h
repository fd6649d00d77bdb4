/*
 * Makes changed copies of vectors, with one component replaced or large angles shifted down a
 * turn, and converts Euler angles to a quaternion. The vectors to change are taken by value, so
 * the caller's stay as they were.
 */
#pragma once
// Small vector helpers.
#include "engine/core/math.h"

namespace game {

struct TransformExtensions {
  static engine::Quaternion ToQuaternion(const engine::Vector3& euler) { return engine::math::Euler(euler); }
  static engine::Vector3 ChangeX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 ChangeY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 ChangeZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  // Every component above 180 becomes component - 360.
  static engine::Vector3 GetNegativeAngles(engine::Vector3 euler) {
    // For example 270 becomes -90, while 180 stays. At most one turn is removed, so 725 gives 365.
    for (int i = 0; i < 3; ++i)
      if (euler[i] > 180) euler[i] -= 360;
    return euler;
  }
};

}  // namespace game
