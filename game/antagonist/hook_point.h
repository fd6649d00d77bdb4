#pragma once
// HookPoint: one grip pose on a ladder, the hip and the four limb targets of the
// antagonist at that rung, and the relative length of the step that starts here
// (only its ratio to the other hooks' durations matters). IKSnapshot is the four
// limb targets of one hook.
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

struct IKSnapshot {
  engine::Ref<engine::Transform> LeftHand, RightHand, LeftFoot, RightFoot;

  // The limb's target; throws for a goal that is not one of the four limbs.
  engine::Transform& GetPosition(engine::AvatarIKGoal goal) const {
    switch (goal) {
      case engine::AvatarIKGoal::LeftHand: return *LeftHand;
      case engine::AvatarIKGoal::RightHand: return *RightHand;
      case engine::AvatarIKGoal::LeftFoot: return *LeftFoot;
      case engine::AvatarIKGoal::RightFoot: return *RightFoot;
    }
    throw std::logic_error("The IK goal is not implemented");
  }
};

class HookPoint : public engine::Component {
public:
  engine::Transform& HipPoint() const { return *_hip; }
  float Duration() const { return _duration; }
  IKSnapshot GetSnapshot() const { return {_leftHand, _rightHand, _leftFoot, _rightFoot}; }

  // An editing aid: mirrors the limb targets to the other side. Each hand and foot
  // takes the other side's world position with z negated and its local rotation
  // with the Euler y angle negated.
  void FlipX();

  template <class V>
  void Fields(V& v) {
    v("_hip", _hip);
    v("_leftHand", _leftHand);
    v("_rightHand", _rightHand);
    v("_leftFoot", _leftFoot);
    v("_rightFoot", _rightFoot);
    v("_duration", _duration);
  }

private:
  engine::Ref<engine::Transform> _hip, _leftHand, _rightHand, _leftFoot, _rightFoot;
  float _duration = 0;
};

}  // namespace game
