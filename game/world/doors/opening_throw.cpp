/*
 * Links a projectile hit to the disposal of the lock, with one path for the live break and one for
 * a restored one, both closing the openable first.
 */
#include "game/world/doors/opening_throw.h"

#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace game {

void OpeningThrow::OnEnable() {
  if (_trigger) _token = _trigger->ProjectileEntered().Subscribe([this](IThrowable&) {
    // Further hits after the first are ignored, so the lock breaks once.
    if (!IsDisposed()) Dispose();
  });
}

void OpeningThrow::OnDisable() {
  if (_trigger) _trigger->ProjectileEntered().Unsubscribe(_token);
}

void OpeningThrow::CloseOpenable() {
  if (_open) _open->MoveToState(OpeningState::Closed);
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
}

void OpeningThrow::OnDispose() {
  CloseOpenable();
  if (_lock) _lock->SetIsKinematic(false);
}

void OpeningThrow::OnDisposeInitialize() {
  CloseOpenable();
  if (_lock) _lock->gameObject().SetActive(false);
}

}  // namespace game
