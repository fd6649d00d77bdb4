#pragma once
// AgentClimbingIK: the antagonist's hands and feet on the rungs while it climbs.
// Each limb has a state that moves from the last hook's target to the current
// hook's as a step of the climb goes on, and a weight tweened in and out; the
// body state moves from the last hook's hip to the current one's and places the
// component's object there. While Enabled, the animator's IK pass sets every limb
// goal to its state's pose and weight.
#include <array>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/antagonist/hook_point.h"

namespace game {

// A pose that moves from a start to a target, and a weight. Its weight tween acts
// on `lifetime` (the component that owns the state) and dies with the state.
class IKState {
public:
  explicit IKState(const engine::Object& lifetime) : _lifetime(lifetime) {}
  IKState(const IKState&) = delete;
  IKState& operator=(const IKState&) = delete;
  virtual ~IKState();

  engine::Vector3 Position{0, 0, 0}, StartPosition{0, 0, 0}, TargetPosition{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0}, StartRotation{1, 0, 0, 0}, TargetRotation{1, 0, 0, 0};
  float Weight = 0;

  // Position and rotation at `time` (clamped to 0..1) between start and target.
  void Lerp(float time);
  // The new start and target; the pose jumps to the start.
  void SetPosition(const engine::Vector3& start, const engine::Vector3& target);
  void SetRotation(const engine::Quaternion& start, const engine::Quaternion& target);
  // Kills a running weight tween and tweens the weight to `target` (cubic ease-in).
  void TweenWeight(float target, float duration);

protected:
  // Called at the end of each Lerp.
  virtual void OnLerp(float /*time*/) {}

private:
  const engine::Object& _lifetime;
  engine::Tween _tween;
};

class AvatarIKState : public IKState {
public:
  AvatarIKState(const engine::Object& lifetime, engine::AvatarIKGoal goal) : IKState(lifetime), Goal(goal) {}
  const engine::AvatarIKGoal Goal;
};

class AgentClimbingIK : public engine::Component {
public:
  AgentClimbingIK();

  // The limb goals are applied only while this is set (the component itself stays enabled).
  bool Enabled = false;

  engine::Vector3 BodyPosition() const { return _bodyState.Position; }
  // Every limb from the last hook's target to the current hook's, the body from hip to hip.
  void UpdateStates(const HookPoint& current, const HookPoint& last);
  void UpdateIK(float time);
  // Places the component's object on the body state's way at `time`.
  void UpdateTransform(float time);
  // Applied to the animator at once.
  void SetWeight(engine::AvatarIKGoal goal, float weight);
  void SetWeight(engine::AvatarIKGoal goal, float weight, float duration);
  const AvatarIKState& State(engine::AvatarIKGoal goal) const;

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
  }

protected:
  void Awake() override;
  void OnAnimatorIK(int layer) override;

private:
  AvatarIKState& StateOf(engine::AvatarIKGoal goal) const;

  engine::Ref<engine::Animator> _animator;
  // Left hand, right hand, left foot, right foot.
  std::array<std::unique_ptr<AvatarIKState>, 4> _states;
  IKState _bodyState;
};

}  // namespace game
