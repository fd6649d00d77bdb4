/*
 * Carries the antagonist over a ladder by taking it from the navigation agent, moving the body to
 * the start, letting animation and limb IK lead it until progress reaches 1, and then handing it
 * back. The constructor does the taking; UpdatePosition runs the stages and ends in Complete,
 * which does the returning. One cancellation token runs through the stages, and a cancelled climb
 * simply returns with the agent still off and the IK on. Break is what restores them, so whoever
 * cancels has to call it.
 */
#include "game/antagonist/climbing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/antagonist/antagonist_body.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace math = engine::math;
using engine::AvatarIKGoal;

namespace {
// Rounds to the nearest millisecond, so 0.0006 s gives 1 and not 0; a negative duration gives 0.
int Milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000)); }
}  // namespace

Climbing::Climbing(engine::NavMeshAgent& agent, AgentClimbingIK& climbingIK, AgentAnimator& animator,
                   const TransitionDuration& startSettings, const TransitionDuration& endSettings,
                   AntagonistBody& body)
    : _currentAgent(agent),
      _currentAgentIK(climbingIK),
      _animator(animator),
      _antagonistBody(body),
      _startSettings(startSettings),
      _endSettings(endSettings) {
  // Read before the agent is switched off; Complete sets it again once the agent is back on.
  _lastPosition = agent.Destination();
  agent.SetEnabled(false);
  agent.SetUpdatePosition(false);
  agent.SetUpdateRotation(false);
  climbingIK.Enabled = true;
}

Climbing::~Climbing() { KillTasks(); }

// The parameters are taken by value because a coroutine outlives the call that started it; hooks
// below refers to this copy of data. At least two hooks are needed, otherwise at() throws.
engine::Task<> Climbing::UpdatePosition(ClimbingLink::Data data, engine::CancellationToken token,
                                        std::function<float()> speed) {
  if (_disposed) throw std::logic_error("Climbing is disposed");
  if (token.IsCancellationRequested()) co_return;
  const std::vector<engine::Ref<HookPoint>>& hooks = data.Hooks;
  // Holds for the whole climb; both Complete and Break clear this parent again.
  _currentAgent->transform().SetParent(data.Ladder.Get(), true);
  _currentAgentIK->UpdateStates(*hooks.at(1), *hooks.at(0));
  float progress = 0;
  // Matches no hook, so the first pass of the loop sets the IK states, with hook 0 as both the
  // target and the hook left behind.
  int currentHook = -1;  // none yet

  co_await MoveTo(data.StartPoint->Position(), data.StartPoint->Rotation(), data.TransitionToStart, token);
  SetWeight(_startSettings.FootsDuration, _startSettings.HandsDuration, 1);
  const engine::Transform& firstHip = hooks.at(0)->HipPoint();
  // Not awaited: the body moves to the first hip while the climb animation starts. The loop waits
  // for HandsDuration alone, so 0.5 s for the body and 0.3 s for the hands leave this move running
  // about 0.2 s into the loop.
  MoveTo(firstHip.Position(), firstHip.Rotation(), _startSettings.TransformDuration, token).Forget();
  if (token.IsCancellationRequested()) co_return;
  _animator->ApplyRootMotion(true);
  _animator->Climb();
  co_await engine::Delay(Milliseconds(_startSettings.HandsDuration), token);

  while (progress < 1 && !token.IsCancellationRequested()) {
    co_await engine::WaitForEndOfFrame(token);
    int index = 0;
    float time = 0;
    ExtensionUtilities::GetIndexAndTime(data.Segments, progress, index, time);
    // The hook being reached is the one after the segment's index: index 2 means going from hook 2
    // to hook 3. As n hooks give n - 1 segments, the last segment leads to the last hook.
    const int hook = progress == 0 ? 0 : index + 1;
    if (hook != currentHook) {
      currentHook = hook;
      _currentAgentIK->UpdateStates(*hooks.at(static_cast<std::size_t>(hook)),
                                    *hooks.at(static_cast<std::size_t>(std::max(hook - 1, 0))));
    }
    _currentAgentIK->UpdateIK(time);
    // The curve shapes the body's movement only; the limbs above get the plain time.
    _currentAgentIK->UpdateTransform(data.Curve.Evaluate(time));
    // Speed is progress per second, so 0.5 takes two seconds for the ladder. At 0 the loop keeps
    // running every frame without advancing, which is how a stopped link holds the climb.
    progress += engine::Time::DeltaTime() * speed();
  }
  if (token.IsCancellationRequested()) co_return;
  co_await Complete(data.EndPoint->Position(), token);
}

engine::Task<> Climbing::MoveTo(engine::Vector3 position, engine::Quaternion rotation, float duration,
                                engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  AntagonistBody& body = *_antagonistBody;
  co_await engine::WhenAll(body.ChangePositionTo(position, duration, token, engine::Ease::Linear),
                           body.ChangeRotationTo(rotation, duration, token, engine::Ease::Linear));
}

// Plays the climb's ending while the limb weights go back to 0, then walks to the end point at the
// agent's speed. Root motion is switched off before that walk so that it doesn't move the body as
// well.
engine::Task<> Climbing::Complete(engine::Vector3 endPosition, engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  _animator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
  _currentAgent->transform().SetParent(nullptr, true);
  SetWeight(_endSettings.FootsDuration, _endSettings.HandsDuration, 0);
  co_await _animator->CompleteClimbing(token);
  if (token.IsCancellationRequested()) co_return;
  _animator->ApplyRootMotion(false);
  _animator->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
  _animator->Move();
  co_await _antagonistBody->ChangePositionBySpeed(endPosition, _currentAgent->Speed(), token, engine::Ease::Linear);
  if (token.IsCancellationRequested()) co_return;
  _currentAgentIK->Enabled = false;
  // The agent is switched on first, so that the link's completion, the destination and the
  // velocity reach an active agent.
  AgentOn();
  engine::NavMeshAgent& agent = *_currentAgent;
  agent.CompleteOffMeshLink();
  agent.SetDestination(_lastPosition);
  agent.SetVelocity(math::Normalize(agent.transform().Forward()) * agent.Speed());
}

void Climbing::SetWeight(float footsDuration, float handsDuration, float target) {
  AgentClimbingIK& ik = *_currentAgentIK;
  ik.SetWeight(AvatarIKGoal::LeftFoot, target, footsDuration);
  ik.SetWeight(AvatarIKGoal::RightFoot, target, footsDuration);
  ik.SetWeight(AvatarIKGoal::LeftHand, target, handsDuration);
  ik.SetWeight(AvatarIKGoal::RightHand, target, handsDuration);
}

void Climbing::AgentOn() {
  engine::NavMeshAgent& agent = *_currentAgent;
  agent.SetEnabled(true);
  agent.SetUpdateRotation(true);
  agent.SetUpdatePosition(true);
}

// Undoes every stage without asking which one was reached, with a duration of 0 for the weights.
// It doesn't cancel a running UpdatePosition, so the token must be cancelled beforehand.
void Climbing::Break() {
  if (_disposed) return;
  SetWeight(0, 0, 0);
  _animator->ApplyRootMotion(false);
  _animator->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
  _currentAgent->transform().SetParent(nullptr, true);
  _currentAgentIK->Enabled = false;
  AgentOn();
}

// Only sets the flag, which makes UpdatePosition throw and Break do nothing; tasks are ended by
// the destructor.
void Climbing::Dispose() {
  if (_disposed) throw std::logic_error("Climbing is already disposed");
  _disposed = true;
}

}  // namespace game
