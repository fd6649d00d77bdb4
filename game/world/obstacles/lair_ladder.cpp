/*
 * Sets the ladder up by an awaited two-leg move on use, or by placing it directly at the second
 * point on restore. Both ways finish in ShowClimbing, and only the use runs the start and end
 * actions.
 */
#include "game/world/obstacles/lair_ladder.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void LairLadder::Awake() { _movement = std::make_unique<TransformMovement>(_movingTransform); }

void LairLadder::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  SetUp().Forget();
}

engine::Task<> LairLadder::SetUp() {
  if (!_movingTransform || !_firstPoint || !_secondPoint || !_movement) {
    engine::Log::Error("{0}: LairLadder has no ladder or no points to move it along", gameObject().Path());
  } else {
    // Each leg is awaited, so the durations add up: 1 and 2 bring the climbing objects on after 3.
    co_await _movement->SimpleMove(_firstMovingDuration, _firstPoint->Position(), _firstPoint->Rotation());
    co_await _movement->SimpleMove(_secondMovingDuration, _secondPoint->Position(), _secondPoint->Rotation());
  }
  ShowClimbing();
  ExtensionUtilities::Invoke(_endAnimation);
}

void LairLadder::OnDisposeInitialize() {
  SetIsAvailable(false);
  // A leg still running would pull the ladder away from the final pose set below.
  if (_movement) _movement->Stop();
  if (engine::Transform* ladder = _movingTransform.Get(); ladder && _secondPoint)
    ladder->SetPositionAndRotation(_secondPoint->Position(), _secondPoint->Rotation());
  ShowClimbing();
}

void LairLadder::ShowClimbing() {
  if (engine::GameObject* climbing = _ladderClimbing.Get()) climbing->SetActive(true);
  if (engine::OffMeshLink* link = _ladderClimbingLink.Get()) link->gameObject().SetActive(true);
}

}  // namespace game
