/*
 * Drives an animator along two paths: Update feeds it a smoothed walking speed, while the pose
 * methods switch its parameters on request. A new pose first drops the previous one, except in
 * CompleteClimbing and Landing, which add a finishing step to the pose in progress. The look
 * flags, Climbing and Flying tie poses to tasks: a task waits while its flag is true, so clearing
 * the flag lets it finish. A separate tween fades the aim layer's weight.
 */
#include "game/antagonist/agent_animator.h"

#include <functional>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "game/antagonist/antagonist_body.h"

namespace game {

namespace math = engine::math;

void AgentAnimator::Update() {
  if (!_animator) return;
  // Without an agent the cap is _maxSpeed, so the speed can never exceed it and Run is not
  // switched on.
  const float agentSpeed = _agent ? _agent->Speed() : _maxSpeed;
  const float current = math::Clamp(_body ? _body->CurrentSpeed() : 0.0f, 0.0f, agentSpeed);
  const float range = _maxSpeed - _minSpeed;
  // With limits 1 and 5, a speed of 2 gives 0.25. An empty or backward range gives 0 instead of
  // dividing by zero.
  const float normalized = range > 0 ? (math::Clamp(current, _minSpeed, _maxSpeed) - _minSpeed) / range : 0.0f;
  const float target = _walkCurve.Evaluate(normalized);
  const float rate = target < _speed ? _dampingSpeed : _increaseSpeed;
  // Covers a share of the remaining gap each frame: a rate of 4 over 0.1 seconds closes 40 percent
  // of it. Slowing down and speeding up have their own rates.
  _speed = math::Lerp(_speed, target, engine::Time::DeltaTime() * rate);
  _animator->SetFloat("Speed", _speed);
  // Run is sent only when the speed crosses _maxSpeed; a speed exactly at the limit counts as
  // walking.
  if (_run && current <= _maxSpeed) {
    _run = false;
    _animator->SetBool("Run", false);
  } else if (!_run && current > _maxSpeed) {
    _run = true;
    _animator->SetBool("Run", true);
  }
}

void AgentAnimator::OnDestroy() {
  // The tween's callbacks hold a raw rig pointer, so it is not left running after this component.
  if (_tween) _tween.Kill();
}

// Leaves Run alone, since Update controls it, and leaves Climbing and Flying as they are. Clearing
// the look flags also ends the wait of an Interaction in progress.
void AgentAnimator::DropParameters() {
  if (_animator) {
    for (const char* name : {"Idle", "Move", "Catch", "Stun", "Climb", "ClimbPeak", "JumpingOff", "Landing"})
      _animator->SetBool(name, false);
  }
  DropLookProperties();
}

void AgentAnimator::DropLookProperties() {
  LookAround = LookAroundFast = LookAroundSit = LookOutLeft = LookOutRight = false;
}

void AgentAnimator::Move() {
  DropParameters();
  if (_animator) _animator->SetBool("Move", true);
}

void AgentAnimator::Stun() {
  DropParameters();
  if (_animator) _animator->SetBool("Stun", true);
}

void AgentAnimator::Climb() {
  DropParameters();
  // CompleteClimbing waits for this flag to be cleared, so it has to be set when the climb starts.
  Climbing = true;
  if (_animator) _animator->SetBool("Climb", true);
}

void AgentAnimator::JumpingOff() {
  DropParameters();
  Flying = true;
  if (_animator) _animator->SetBool("JumpingOff", true);
}

void AgentAnimator::Catch(CatchPose pose) {
  // Looked up before anything is dropped, so a pose without an index throws and leaves the current
  // pose untouched.
  const int* index = _catchIndexes.TryGet(pose);
  if (!index) throw std::runtime_error("Cannot get index by catch pose");
  DropParameters();
  // A catch interrupts a climb or a jump, and this releases the tasks waiting on them.
  Climbing = Flying = false;
  if (_animator) {
    _animator->SetInteger("CatchPose", *index);
    _animator->SetBool("Catch", true);
  }
}

void AgentAnimator::Idle(float duration) {
  DropParameters();
  // Fades straight into the state over the given time instead of setting the Idle parameter.
  if (_animator) _animator->CrossFadeInFixedTime("Idle", duration);
}

void AgentAnimator::PlayInteraction(InteractionPose pose) {
  const int* index = _interactionIndexes.TryGet(pose);
  if (!index) throw std::runtime_error(engine::Format("Cannot get index by interaction pose {0}", pose));
  DropParameters();
  if (_animator) {
    _animator->SetBool("Idle", true);
    _animator->SetInteger("IdlePose", *index);
  }
}

// Returns the member itself, so that Interaction can raise it and then watch it being cleared
// elsewhere.
bool& AgentAnimator::FlagOf(InteractionPose pose) {
  switch (pose) {
    case InteractionPose::CrouchLook: return LookAroundSit;
    case InteractionPose::LookAroundFast: return LookAroundFast;
    case InteractionPose::LookOutLeft: return LookOutLeft;
    case InteractionPose::LookOutRight: return LookOutRight;
    case InteractionPose::LookAround: break;
  }
  return LookAround;
}

engine::Task<> AgentAnimator::Interaction(InteractionPose pose, engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  PlayInteraction(pose);
  bool& flag = FlagOf(pose);
  // Must follow PlayInteraction, which clears the look flags; set earlier, the flag would be false
  // again before the wait.
  flag = true;
  // Refers to a member of this component, which must therefore outlive the wait.
  std::function<bool()> playing = [&flag] { return flag; };
  co_await engine::WaitWhile(playing, token);
}

engine::Task<> AgentAnimator::CompleteClimbing(engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  // Nothing is dropped here: Climb stays on and ClimbPeak joins it.
  if (_animator) {
    _animator->SetBool("Climb", true);
    _animator->SetBool("ClimbPeak", true);
  }
  std::function<bool()> climbing = [this] { return Climbing; };
  co_await engine::WaitWhile(climbing, token);
}

engine::Task<> AgentAnimator::Landing(engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  if (_animator) _animator->SetBool("Landing", true);
  std::function<bool()> flying = [this] { return Flying; };
  co_await engine::WaitWhile(flying, token);
}

void AgentAnimator::DisableIK(float duration) {
  if (duration == 0) {
    // A tween still running would overwrite the zero weight on its next step.
    if (_tween) _tween.Kill();
    if (_aimLayer) _aimLayer->SetWeight(0);
    return;
  }
  TweenWeight(0, duration);
}

void AgentAnimator::TweenWeight(float to, float duration) {
  // Stops the previous fade first, so two tweens never write the same weight. The new one starts
  // from the weight reached so far.
  if (_tween) _tween.Kill();
  if (!_aimLayer) return;
  engine::Rig* rig = _aimLayer.Get();
  _tween = engine::Tweens::To<float>([rig] { return rig->Weight(); }, [rig](const float& w) { rig->SetWeight(w); },
                                     to, duration, *rig);
}

void AgentAnimator::ApplyRootMotion(bool apply) {
  if (_animator) _animator->SetApplyRootMotion(apply);
}

void AgentAnimator::SetUpdateMode(engine::AnimatorUpdateMode mode) {
  if (_animator) _animator->SetUpdateMode(mode);
}

}  // namespace game
