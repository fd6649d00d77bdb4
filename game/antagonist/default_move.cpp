/*
 * Walks the antagonist in two legs, to the start and then to the end, while the agent is off, and
 * switches the agent on again afterwards. A cancelled Move returns without touching the agent, so
 * cancelling has to be followed by Break.
 */
#include "game/antagonist/default_move.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/antagonist/antagonist_body.h"

namespace game {

namespace math = engine::math;

DefaultMove::DefaultMove(AntagonistBody& antagonist, engine::NavMeshAgent& agent)
    : _antagonist(antagonist), _currentAgent(agent) {
  agent.SetEnabled(false);
  agent.SetUpdatePosition(false);
}

engine::Task<> DefaultMove::Move(engine::CancellationToken token, engine::Vector3 startPosition,
                                 engine::Quaternion startRotation, engine::Vector3 endPosition, float setPoseDuration) {
  if (_disposed) throw std::logic_error("Link is already disposed");
  if (token.IsCancellationRequested()) co_return;
  // Waits for both the walk and the turn, so a turn longer than the walk delays the agent's
  // return.
  co_await engine::WhenAll(MoveThrough(startPosition, endPosition, token),
                           _antagonist->ChangeRotationTo(startRotation, setPoseDuration, token, engine::Ease::Linear));
  if (token.IsCancellationRequested()) co_return;
  engine::NavMeshAgent& agent = *_currentAgent;
  // Puts the body exactly on the end point before the agent takes over from there.
  agent.transform().SetPosition(endPosition);
  agent.SetEnabled(true);
  agent.SetUpdatePosition(true);
  agent.CompleteOffMeshLink();
  // Only the direction counts, not the length: from (0,0,0) to (4,0,0) at speed 2 gives (2,0,0).
  agent.SetVelocity(math::Normalize(endPosition - startPosition) * agent.Speed());
  engine::Log::Info("CompleteOffMeshLink");
}

engine::Task<> DefaultMove::MoveThrough(engine::Vector3 startPosition, engine::Vector3 endPosition,
                                        engine::CancellationToken token) {
  AntagonistBody& body = *_antagonist;
  // Read once, so both legs keep this speed even if the agent's changes meanwhile.
  const float speed = _currentAgent->Speed();
  co_await body.ChangePositionBySpeed(startPosition, speed, token, engine::Ease::Linear);
  if (token.IsCancellationRequested()) co_return;
  co_await body.ChangePositionBySpeed(endPosition, speed, token, engine::Ease::Linear);
}

void DefaultMove::SetTimeScale(float scale) {
  if (_disposed) return;
  _antagonist->SetPositionChangingTimeScale(scale);
  _antagonist->SetRotationChangingTimeScale(scale);
}

// Leaves the body's moves alone; ending them is up to Move's token.
void DefaultMove::Break() {
  if (_disposed) return;
  engine::NavMeshAgent& agent = *_currentAgent;
  agent.SetEnabled(true);
  agent.SetUpdatePosition(true);
}

void DefaultMove::Dispose() {
  if (_disposed) throw std::logic_error("Link is already disposed");
  _disposed = true;
}

}  // namespace game
