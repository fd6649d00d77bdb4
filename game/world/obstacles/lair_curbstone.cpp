/*
 * Moves the stone gradually when the player uses it and at once when its state is set from
 * outside. The disposed flag decides the outside case: it picks the pose, the availability and the
 * backdrop together.
 */
#include "game/world/obstacles/lair_curbstone.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void LairCurbstone::Awake() { _movement = std::make_unique<TransformMovement>(_movingTransform); }

void LairCurbstone::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  Push().Forget();
}

engine::Task<> LairCurbstone::Push() {
  Dispose();
  ShowBackdrop(false);
  engine::Transform* stone = _movingTransform.Get();
  // A missing reference skips only the slide; the stone stays disposed and the end actions still
  // run.
  if (!stone || !_movingPoint || !_movement) {
    engine::Log::Error("{0}: LairCurbstone has no stone or no end point to move", gameObject().Path());
  } else {
    co_await _movement->SimpleMove(_movingDuration, _movingPoint->Position(), stone->Rotation());
  }
  ExtensionUtilities::Invoke(_endAnimation);
}

void LairCurbstone::OnMoveToState() {
  const bool available = !IsDisposed();
  SetIsAvailable(available);
  const engine::Transform* pose = available ? _startPoint.Get() : _movingPoint.Get();
  // Stopped before the pose is set, as a slide still under way would carry the stone off it again.
  if (_movement) _movement->Stop();
  if (engine::Transform* stone = _movingTransform.Get(); stone && pose)
    stone->SetPositionAndRotation(pose->Position(), pose->Rotation());
  ShowBackdrop(available);
}

void LairCurbstone::ShowBackdrop(bool shown) {
  if (engine::Transform* back = _blackBack.Get()) back->gameObject().SetActive(shown);
}

}  // namespace game
