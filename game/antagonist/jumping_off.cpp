/*
 * Drives one drop by hand while the agent is switched off: walk to the start pose, fall, land,
 * then give the agent back. The token is checked after each wait, and a cancelled run returns
 * without touching the agent, which leaves it off and, once the fall has begun, root motion on.
 * Break restores both, so a cancelled jump needs it before it is disposed.
 */
#include "game/antagonist/jumping_off.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/antagonist/antagonist_body.h"

namespace game {

namespace math = engine::math;

JumpingOff::JumpingOff(AntagonistBody& antagonist, engine::NavMeshAgent& agent, AgentAnimator& animator)
    : _antagonist(antagonist), _currentAgent(agent), _animator(animator) {
  agent.SetEnabled(false);
  agent.SetUpdatePosition(false);
}

engine::Task<> JumpingOff::Jumping(engine::AnimationCurve curve, engine::CancellationToken token,
                                   engine::Vector3 startPosition, engine::Quaternion startRotation,
                                   engine::Vector3 endPosition, float setPoseDuration, float speed) {
  if (_disposed) throw std::logic_error("Jumping is already disposed");
  if (token.IsCancellationRequested()) co_return;
  AntagonistBody& body = *_antagonist;
  // The two moves run side by side and the slower one decides when the fall may start.
  co_await engine::WhenAll(
      body.ChangePositionBySpeed(startPosition, _currentAgent->Speed(), token, engine::Ease::Linear),
      body.ChangeRotationTo(startRotation, setPoseDuration, token, engine::Ease::Linear));
  if (token.IsCancellationRequested()) co_return;
  _animator->ApplyRootMotion(true);
  _animator->JumpingOff();
  float progress = 0;
  engine::Transform& antagonist = _currentAgent->transform();
  // Read after the walk, so the fall starts where the body really stands.
  const engine::Vector3 origin = antagonist.Position();
  while (progress < 1 && !token.IsCancellationRequested()) {
    co_await engine::WaitForEndOfFrame(token);
    // The clamp keeps a curve that overshoots between the two points. At speed 2 and 0.02 s a
    // frame, progress grows by 0.04, about 25 frames; at time scale 0 it stands still and the same
    // position is written again.
    antagonist.SetPosition(origin + (endPosition - origin) * math::Clamp01(curve.Evaluate(progress)));
    progress += engine::Time::DeltaTime() * speed * _timeScale;
  }
  if (token.IsCancellationRequested()) co_return;
  // The loop ends once progress reaches 1 without evaluating the curve there, so the exact end is
  // set here.
  antagonist.SetPosition(endPosition);
  co_await _animator->Landing(token);
  if (token.IsCancellationRequested()) co_return;
  engine::NavMeshAgent& agent = *_currentAgent;
  agent.SetEnabled(true);
  agent.SetUpdatePosition(true);
  agent.CompleteOffMeshLink();
  agent.SetVelocity(antagonist.Forward() * agent.Speed());
  _animator->ApplyRootMotion(false);
  engine::Log::Info("CompleteOffMeshLink");
}

void JumpingOff::SetTimeScale(float scale) {
  if (_disposed) return;
  _antagonist->SetPositionChangingTimeScale(scale);
  _antagonist->SetRotationChangingTimeScale(scale);
  _timeScale = scale;
}

// Does not end a running Jumping; only its token does.
void JumpingOff::Break() {
  if (_disposed) return;
  engine::NavMeshAgent& agent = *_currentAgent;
  agent.SetEnabled(true);
  agent.SetUpdatePosition(true);
  _animator->ApplyRootMotion(false);
}

void JumpingOff::Dispose() {
  if (_disposed) throw std::logic_error("Jumping is already disposed");
  _disposed = true;
}

}  // namespace game
