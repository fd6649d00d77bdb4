#pragma once
// InputMover: once per physics step, the movement axes go to the current
// receiver: the player, or the interaction control from a modal interaction's
// start to its end. A start locks the player fully and sets the interactor by the
// interaction's CanInteract (as does every permission change); the end unlocks
// the player and reactivates the interactor. No physics step runs at time scale
// 0, so nothing is fed during a pause.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/input_system.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/input/movable.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"

namespace game {

class InputMover : public engine::di::IFixedTickable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IInputSystem&, Player&, Interactor&, ContinuousControl&>;
  InputMover(IInputSystem& input, Player& player, Interactor& interactor, ContinuousControl& continuousControl);

  void FixedTick() override;
  void Dispose() override;

  IMovable& Receiver() const { return *_movable; }

private:
  void StartContinuous(IPermissive& continuous);
  void EndContinuous();

  IInputSystem& _input;
  Player& _player;
  Interactor& _interactor;
  ContinuousControl& _continuousControl;
  IMovable* _movable;
  engine::EventToken _startToken, _changeToken, _endToken;
};

}  // namespace game
