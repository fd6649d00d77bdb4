#include "game/antagonist/hook_point.h"

#include <utility>

namespace game {

void HookPoint::FlipX() {
  struct Pose {
    engine::Vector3 position;
    engine::Vector3 euler;
  };
  // The other side's world position with z negated, its local rotation with y negated.
  auto mirrored = [](const engine::Transform& other) {
    Pose pose{other.Position(), other.LocalEulerAngles()};
    pose.position.z = -pose.position.z;
    pose.euler.y = -pose.euler.y;
    return pose;
  };
  auto apply = [](engine::Transform& limb, const Pose& pose) {
    limb.SetPosition(pose.position);
    limb.SetLocalEulerAngles(pose.euler);
  };
  // Both sides of a pair are read before either is written.
  for (auto [left, right] : {std::pair{&*_leftHand, &*_rightHand}, std::pair{&*_leftFoot, &*_rightFoot}}) {
    const Pose toLeft = mirrored(*right);
    const Pose toRight = mirrored(*left);
    apply(*left, toLeft);
    apply(*right, toRight);
  }
}

}  // namespace game
