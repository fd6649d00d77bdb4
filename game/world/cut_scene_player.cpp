/*
 * Wraps an animation in enter and exit events and forwards skip and stop to that same animation.
 */
#include "game/world/cut_scene_player.h"

#include "engine/async/cancellation.h"

namespace game {

ContiniousPermissions& CutScenePlayer::Permessions() {
  if (!_permissions)
    _permissions.emplace(_canReturn ? static_cast<IReturnable*>(this) : nullptr, nullptr, nullptr, _canAntagontsWatch,
                         _antagonistEnabled, _changeSound, _canInteract, _canMoveCamera, false);
  return _permissions->Permissions();
}

engine::Task<> CutScenePlayer::Play() {
  _onEnter.Raise();
  try {
    // With no animation set the play ends at once: OnExit comes right after OnEnter.
    if (Animation) co_await Animation->Play();
  } catch (const engine::CancelledException&) {
    // A cancelled play is a scene that goes away: nothing is left to unlock.
    throw;
  } catch (...) {
    // Raised before the rethrow, because the OnExit below the try block is not reached once the
    // exception leaves.
    _onExit.Raise();
    throw;
  }
  _onExit.Raise();
}

void CutScenePlayer::Back() {
  if (Animation) Animation->Skip();
}

void CutScenePlayer::Interrupt() {
  if (Animation) Animation->Stop();
  _onInterrupted.Raise();
}

}  // namespace game
