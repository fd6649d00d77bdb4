/*
 * Places the first and last cameras of a timeline before the brain takes over and takes them back
 * before it lets go. Cutscene calls the two brain hooks as a pair, and only when it has a brain.
 * The return animation is separate from both.
 */
#include "game/player/cutscenes/default_cut_scene.h"

#include "engine/core/math.h"

namespace game {

void DefaultCutScene::Construct(Player* player, PlayerMockup* playerMockup, CameraMotion* cameraMotion) {
  _player = player;
  _playerMockup = playerMockup;
  _cameraMotion = cameraMotion;
}

void DefaultCutScene::Attach(engine::Transform& camera, engine::Transform& parent) {
  // Parenting comes first because the zero pose below is meant relative to the new parent.
  camera.SetParent(&parent);
  camera.SetLocalPosition(engine::Vector3(0, 0, 0));
  camera.SetLocalRotation(engine::math::Identity());
}

void DefaultCutScene::OnBrainActivated() {
  if (!_player) return;
  if (_enablePlayerMockup && _playerMockup) _playerMockup->SetToPlayerPosition();
  if (engine::Transform* first = _firstCamera.Get()) {
    if (_moveFrom == MoveFrom::Player) {
      Attach(*first, _player->CameraPoint());
    } else if (engine::Transform* start = _startPosition.Get()) {
      // The pose is copied once, so the camera does not follow later moves of _startPosition,
      // unlike an attached one.
      first->SetPositionAndRotation(start->Position(), start->Rotation());
    }
  }
  engine::Transform* last = _lastCamera.Get();
  if (!_moveToPlayer || !last) return;
  if (_lastFrom == MoveFrom::Target) {
    engine::Transform* target = _cameraMotion ? _cameraMotion->CameraTarget() : nullptr;
    // Without a rig or a look target the last camera stays where it is.
    if (target) Attach(*last, *target);
  } else {
    Attach(*last, _player->CameraPoint());
  }
}

void DefaultCutScene::OnBrainDeactivated() {
  if (_enablePlayerMockup && _playerMockup) _playerMockup->Hide();
  if (engine::Transform* last = _lastCamera.Get()) last->SetParent(&transform());
  if (engine::Transform* first = _firstCamera.Get()) first->SetParent(&transform());
}

engine::Task<> DefaultCutScene::ExtentionAnimation() {
  if (_returnAnimation && _return) co_await _return->Play();
}

void DefaultCutScene::OnExtentionStoped() {
  if (BaseAnimation* animation = _return.Get()) animation->Stop();
}

}  // namespace game
