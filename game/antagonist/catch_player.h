#pragma once
// CatchPlayer: the catch of the player. When the antagonist's state machine
// enters CatchPlayer it raises OnCatch, switches targeting off, locks the
// player fully, stands them up and starts the catch sequence:
//   the camera rig stops and its pivot hangs under the player's camera point;
//   on a link the look-at cut-scene plays; with the player hidden the
//   antagonist moves and turns onto the shelter's catch start point while the
//   shelter plays its part; otherwise the camera returns to its point and the
//   antagonist turns to the player (both skipped when the camera already
//   stands there), then the pose cut-scene plays;
//   then, unless a newer catch or the dispose cancelled this one, the look
//   limits come back, the rig stops, the agent updates again, targeting comes
//   back and OnCatchAnimationEnd is raised.
// A failure inside the sequence ends it without its end step.
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/catch_cutscene_manager.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/settings/visual_settings.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"

namespace game {

class CatchPlayer : public ICatchPlayer, public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<ICatchPlayer>;
  using Inject = engine::di::Ctor<AntagonistBody&, AntagonistStateMachine&, Player&, CameraMotion&, Interactor&,
                                  VisualSettings&, OtherGameSettings&, CatchCutsceneManager&, HidePlayer&>;
  // Positions this close count as the same point.
  static constexpr float kSamePoint = 1e-5f;

  CatchPlayer(AntagonistBody& antagonist, AntagonistStateMachine& antagonistStateMachine, Player& player,
              CameraMotion& camera, Interactor& interactor, VisualSettings& visualSettings,
              OtherGameSettings& otherSettings, CatchCutsceneManager& catchCutsceneManager, HidePlayer& hidePlayer);
  ~CatchPlayer() override { KillTasks(); }
  void Dispose() override;

  engine::Event<>& OnCatch() override { return _onCatch; }
  engine::Event<>& OnCatchAnimationEnd() override { return _onCatchAnimationEnd; }

  // Looks from `from` towards `to`, level, with world up.
  static engine::Quaternion GetRotation(const engine::Vector3& from, const engine::Vector3& to);

  std::string AsyncOwnerName() const override { return "CatchPlayer"; }

private:
  void AntagonistStateChange(EnemyState state);
  engine::Task<> Catch();

  AntagonistBody& _antagonist;
  AntagonistStateMachine& _antagonistStateMachine;
  Player& _player;
  CameraMotion& _camera;
  Interactor& _interactor;
  VisualSettings& _visualSettings;
  OtherGameSettings& _otherSettings;
  CatchCutsceneManager& _catchCutsceneManager;
  HidePlayer& _hidePlayer;
  CancellationSource _token;
  engine::EventToken _stateToken;
  engine::Event<> _onCatch, _onCatchAnimationEnd;
};

}  // namespace game
