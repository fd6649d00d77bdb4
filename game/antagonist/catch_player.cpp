/*
 * Links the antagonist's state change to a coroutine that drives the camera, the antagonist and
 * the cut-scene through a catch. The handler does the immediate part and starts the coroutine
 * without waiting for it. Successive catches share one cancellation source, and the token each
 * coroutine keeps tells it whether it is still the current catch.
 */
#include "game/antagonist/catch_player.h"

#include <memory>

#include "engine/tween/ease.h"

namespace game {

namespace math = engine::math;

CatchPlayer::CatchPlayer(AntagonistBody& antagonist, AntagonistStateMachine& antagonistStateMachine, Player& player,
                         CameraMotion& camera, Interactor& interactor, VisualSettings& visualSettings,
                         OtherGameSettings& otherSettings, CatchCutsceneManager& catchCutsceneManager,
                         HidePlayer& hidePlayer)
    : _antagonist(antagonist),
      _antagonistStateMachine(antagonistStateMachine),
      _player(player),
      _camera(camera),
      _interactor(interactor),
      _visualSettings(visualSettings),
      _otherSettings(otherSettings),
      _catchCutsceneManager(catchCutsceneManager),
      _hidePlayer(hidePlayer),
      _token(std::make_unique<engine::CancellationTokenSource>()) {
  _stateToken = _antagonistStateMachine.OnStateChanged.Subscribe(this, &CatchPlayer::AntagonistStateChange);
}

void CatchPlayer::Dispose() {
  // Unsubscribing comes first, so no state change can start a catch on the cancelled source.
  _antagonistStateMachine.OnStateChanged.Unsubscribe(_stateToken);
  AsyncExtensions::CancelAndDispose(_token);
}

engine::Quaternion CatchPlayer::GetRotation(const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 direction = to - from;
  // Dropping the height leaves a turn about the vertical only: from (0,0,0) to (3,2,4) the
  // direction is (3,0,4). The points must differ in x or z, or no direction remains.
  direction.y = 0;
  return math::LookRotation(direction, math::kUp);
}

void CatchPlayer::AntagonistStateChange(EnemyState state) {
  if (state != EnemyState::CatchPlayer) return;
  _onCatch.Raise();
  _interactor.SetIsActive(false);
  _player.ChangeLockState(PlayerLock::LockFull);
  _player.StandUp();
  Catch().Forget();
}

engine::Task<> CatchPlayer::Catch() {
  _camera.Stop();
  _camera.SetRotationTarget(nullptr, _player.CameraPoint());
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();

  // The link is tested first, so a catch on a link plays the look-at cut-scene even if the player
  // is hidden.
  if (_antagonist.Linking()) {
    co_await _catchCutsceneManager.PlayLookAtAbduction();
  } else if (_hidePlayer.IsHid()) {
    IShelter& shelter = *_hidePlayer.CurrentShelter();
    _antagonist.ActiveAgentUpdating(false);
    const float duration = _otherSettings.SetPositionDuration();
    // The three run together and the slowest sets the length: with 0.5 s moves and a 3 s shelter
    // part, this await takes 3 s.
    co_await engine::WhenAll(_antagonist.ChangeRotationTo(shelter.Rotation(), duration, token, engine::Ease::Linear),
                             _antagonist.ChangePositionTo(shelter.Position(), duration, token, engine::Ease::Linear),
                             _catchCutsceneManager.PlayAbduction(shelter, token));
  } else {
    const engine::Vector3 cameraPoint = _player.CameraPoint().Position();
    // The tolerance absorbs float error: a camera 0.000005 away skips the return, one 0.00002 away
    // makes it.
    if (math::Distance(_camera.Camera().transform().Position(), cameraPoint) > kSamePoint) {
      const TweenPoint mount(math::kZero, math::Identity(), true, _visualSettings.CatchCameraReturn(),
                             engine::Ease::Linear);
      co_await engine::WhenAll(
          _camera.MoveTo(mount),
          _antagonist.ChangeRotationTo(GetRotation(_antagonist.Position(), _player.Position()),
                                       _visualSettings.CatchCameraTime(), token, engine::Ease::Linear));
    }
    co_await _catchCutsceneManager.PlayAbduction();
  }

  // The look-at and pose cut-scenes take no token and are not stopped by a cancel, so an outdated
  // catch can still arrive here. Without this check it would switch targeting on and raise the end
  // event in the middle of a newer catch.
  if (token.IsCancellationRequested()) co_return;
  _camera.SetBorders(_camera.DefaultBorders());
  _camera.Stop();
  _antagonist.ActiveAgentUpdating(true);
  _interactor.SetIsActive(true);
  _onCatchAnimationEnd.Raise();
}

}  // namespace game
