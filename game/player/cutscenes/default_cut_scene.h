#pragma once
// DefaultCutScene: the cut-scene that opens from the player's own view and may end
// on it, with the player's stand-in body shown while it plays, and a return
// animation after the timeline.
//
//   Brain activated (with a player): the mock-up shown at the player's place
//   (_enablePlayerMockup); the first camera on the player's camera point
//   (_moveFrom Player, attached at zero local pose) or at _startPosition's world
//   pose (Target, not attached); with _moveToPlayer, the last camera on the rig's
//   look target (_lastFrom Target) or the player's camera point (Player), attached
//   at zero local pose.
//   Brain deactivated: the mock-up hidden; both cameras back under this object,
//   keeping their world poses.
//   Extension: _return played and awaited when _returnAnimation. Each play first
//   stops _return.
// Without a player no camera is placed and no mock-up shown; missing cameras are
// skipped one by one.
#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/cutscenes/cutscene.h"
#include "game/player/player.h"
#include "game/player/player_mockup.h"

namespace game {

class DefaultCutScene : public Cutscene {
public:
  enum class MoveFrom { Player = 0, Target = 1 };

  void Construct(Player* player, PlayerMockup* playerMockup, CameraMotion* cameraMotion);

  // For the scene editor: where the first camera starts, and where the last one ends.
  bool DrawStartCameraPosition() const { return UseCameraBrain() && _firstCamera.Get(); }
  bool DrawLastCameraTransform() const { return UseCameraBrain() && _moveToPlayer; }

  template <class V>
  void Fields(V& v) {
    Cutscene::Fields(v);
    v("_returnAnimation", _returnAnimation);
    v("_return", _return);
    v("_moveToPlayer", _moveToPlayer);
    v("_lastCamera", _lastCamera);
    v("_lastFrom", _lastFrom);
    v("_firstCamera", _firstCamera);
    v("_moveFrom", _moveFrom);
    v("_startPosition", _startPosition);
    v("_enablePlayerMockup", _enablePlayerMockup);
  }

protected:
  engine::Task<> ExtentionAnimation() override;
  void OnBrainActivated() override;
  void OnBrainDeactivated() override;
  void OnExtentionStoped() override;

private:
  // `camera` under `parent` at zero local pose.
  static void Attach(engine::Transform& camera, engine::Transform& parent);

  bool _returnAnimation = false;
  engine::Ref<BaseAnimation> _return;
  bool _moveToPlayer = false;
  engine::Ref<engine::Transform> _lastCamera;
  MoveFrom _lastFrom = MoveFrom::Player;
  engine::Ref<engine::Transform> _firstCamera;
  MoveFrom _moveFrom = MoveFrom::Player;
  engine::Ref<engine::Transform> _startPosition;
  bool _enablePlayerMockup = false;
  Player* _player = nullptr;
  PlayerMockup* _playerMockup = nullptr;
  CameraMotion* _cameraMotion = nullptr;
};

ENGINE_ENUM(DefaultCutScene::MoveFrom, Player, Target)

}  // namespace game
