/*
 * Blends four limb poses and one body pose between two hook points and feeds the limbs to the
 * animator's IK pass. UpdateStates loads the start and target poses, UpdateIK then moves the
 * current poses between them, and OnAnimatorIK writes whatever poses and weights the limb states
 * hold at that moment. UpdateTransform works from the body state's start and target directly, so
 * it needs UpdateStates before it but not UpdateIK.
 */
#include "game/antagonist/agent_climbing_ik.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

namespace math = engine::math;
using engine::AvatarIKGoal;

// The tween's callbacks capture this, so it has to be killed before the state's memory goes away.
IKState::~IKState() {
  if (_tween) _tween.Kill();
}

// A time of 0.25 on a way from x = 0 to x = 2 gives x = 0.5. OnLerp comes last so that an override
// sees the new pose.
void IKState::Lerp(float time) {
  Position = math::Lerp(StartPosition, TargetPosition, time);
  Rotation = math::Slerp(StartRotation, TargetRotation, time);
  OnLerp(time);
}

void IKState::SetPosition(const engine::Vector3& start, const engine::Vector3& target) {
  StartPosition = start;
  TargetPosition = target;
  Position = start;
}

void IKState::SetRotation(const engine::Quaternion& start, const engine::Quaternion& target) {
  StartRotation = start;
  TargetRotation = target;
  Rotation = start;
}

void IKState::TweenWeight(float target, float duration) {
  if (_tween) _tween.Kill();
  _tween = engine::Tweens::To<float>([this] { return Weight; }, [this](const float& w) { Weight = w; }, target,
                                     duration, _lifetime)
               .SetEase(engine::Ease::InCubic);
}

// Fills the slots of _states in the order of the list, so the array's size must match the number
// of goals here.
AgentClimbingIK::AgentClimbingIK() : _bodyState(*this) {
  std::size_t i = 0;
  for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot})
    _states[i++] = std::make_unique<AvatarIKState>(*this, goal);
}

// An animator already set through the fields is kept; the own game object is searched only when
// there is none.
void AgentClimbingIK::Awake() {
  if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
}

AvatarIKState& AgentClimbingIK::StateOf(AvatarIKGoal goal) const {
  for (const auto& state : _states)
    if (state->Goal == goal) return *state;
  throw std::logic_error("The IK goal is not implemented");
}

const AvatarIKState& AgentClimbingIK::State(AvatarIKGoal goal) const { return StateOf(goal); }

void AgentClimbingIK::UpdateStates(const HookPoint& current, const HookPoint& last) {
  const IKSnapshot from = last.GetSnapshot();
  const IKSnapshot to = current.GetSnapshot();
  // Poses are copied out of the hooks' transforms here, so a hook that moves later has no effect
  // until the next call.
  for (const auto& state : _states) {
    const engine::Transform& start = from.GetPosition(state->Goal);
    const engine::Transform& target = to.GetPosition(state->Goal);
    state->SetPosition(start.Position(), target.Position());
    state->SetRotation(start.Rotation(), target.Rotation());
  }
  _bodyState.SetPosition(last.HipPoint().Position(), current.HipPoint().Position());
  _bodyState.SetRotation(last.HipPoint().Rotation(), current.HipPoint().Rotation());
}

void AgentClimbingIK::UpdateIK(float time) {
  for (const auto& state : _states) state->Lerp(time);
  _bodyState.Lerp(time);
}

// Leaves the body state's current pose alone, so BodyPosition does not change with this call.
void AgentClimbingIK::UpdateTransform(float time) {
  transform().SetPositionAndRotation(math::Lerp(_bodyState.StartPosition, _bodyState.TargetPosition, time),
                                     math::Slerp(_bodyState.StartRotation, _bodyState.TargetRotation, time));
}

// Bypasses the state's Weight: while Enabled is set, the next IK pass writes the state's own
// weight over this one. The overload with a duration changes the state itself.
void AgentClimbingIK::SetWeight(AvatarIKGoal goal, float weight) {
  if (!_animator) return;
  _animator->SetIKPositionWeight(goal, weight);
  _animator->SetIKRotationWeight(goal, weight);
}

void AgentClimbingIK::SetWeight(AvatarIKGoal goal, float weight, float duration) {
  StateOf(goal).TweenWeight(weight, duration);
}

void AgentClimbingIK::OnAnimatorIK(int) {
  if (!Enabled || !_animator) return;
  for (const auto& state : _states) {
    _animator->SetIKPosition(state->Goal, state->Position);
    _animator->SetIKRotation(state->Goal, state->Rotation);
    _animator->SetIKPositionWeight(state->Goal, state->Weight);
    _animator->SetIKRotationWeight(state->Goal, state->Weight);
  }
}

}  // namespace game
