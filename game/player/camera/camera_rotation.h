#pragma once
// CameraRotation: feeds the look axes to the pivot every frame, unless the game is
// paused or the current modal interaction forbids camera moves. When a modal
// interaction forbids them, the pivot's smoothed inputs are dropped so that no
// drift goes on afterwards.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/input_system.h"
#include "game/core/run/game_state.h"
#include "game/player/camera/transform_rotation.h"
#include "game/player/continuous/continuous_control.h"

namespace game {

class CameraRotation : public engine::di::ITickable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IInputSystem&, TransformRotation&, GameState&, ContinuousControl&>;
  CameraRotation(IInputSystem& input, TransformRotation& rotation, GameState& gameState,
                 ContinuousControl& continuousControl);

  void Tick() override;
  void Dispose() override;

private:
  void ApplyPermissions(IPermissive& continuous);

  IInputSystem& _input;
  TransformRotation& _rotation;
  GameState& _gameState;
  ContinuousControl& _continuousControl;
  bool _canRotateCamera = true;
  engine::EventToken _startToken, _changeToken, _endToken;
};

}  // namespace game
