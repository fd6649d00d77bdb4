/*
 * Moves a caught player to an abduction place that is drawn at random, found by type or handed in
 * by the caller. All three ways start the same coroutine and return without waiting for it, so
 * callers learn of its progress through the events. The coroutine drives the shared camera, player
 * and antagonist in turn, then hands the last two to the place.
 */
#include "game/antagonist/player_abduction.h"

#include "engine/core/math.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

PlayerAbduction::PlayerAbduction(Player& player, Antagonist& antagonist, GameEnder& gameEnder, CameraMotion& camera,
                                 ScenesData& scenesData, GameProgress& gameProgress,
                                 std::vector<IAbducting*>* abductings)
    : _player(player),
      _antagonist(antagonist),
      _gameEnder(gameEnder),
      _camera(camera),
      _scenesData(scenesData),
      _gameProgress(gameProgress) {
  // A null list leaves the vector empty. Only the pointers are copied, so the places must outlive
  // this object.
  if (abductings) _abuctings = *abductings;
}

void PlayerAbduction::Abduct() {
  IAbducting* place = nullptr;
  if (!ExtensionUtilities::TryGetRandom(_abuctings, place)) {
    _gameEnder.MoveToScene(_scenesData.Abduction());
    return;
  }
  _onAbductedInCurrentScene.Raise(place->AbductionType());
  _gameProgress.Save();
  AbductSequence(*place).Forget();
}

bool PlayerAbduction::TryAbductBy(AbductionType type) {
  for (IAbducting* place : _abuctings) {
    if (place->AbductionType() != type) continue;
    AbductSequence(*place).Forget();
    return true;
  }
  return false;
}

void PlayerAbduction::AbductToPlace(IAbducting& place) { AbductSequence(place).Forget(); }

engine::Task<> PlayerAbduction::AbductSequence(IAbducting& place) {
  engine::Transform& cameraPoint = _player.CameraPoint();
  _camera.WarpRotationTo(cameraPoint.Position(), cameraPoint.Rotation(), &cameraPoint);
  _camera.SetRotationTarget(cameraPoint);
  _camera.SetRotation(0, 0);
  _camera.ReturnCamera();
  _player.ChangeLockState(PlayerLock::Unlock);
  // The antagonist changes state and OnAbduct is raised only after the queue filled through
  // AddAnimation has been played.
  co_await _animations.Play(EndGameType::Abduct);
  _antagonist.MoveToState(EnemyState::LookAround);
  _onAbduct.Raise(place.AbductionType());
  co_await place.Abduct(_antagonist, _player);
  _onAbductAnimationEnd.Raise();
}

}  // namespace game
