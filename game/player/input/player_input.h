#pragma once
// PlayerInput: turns the buttons into player actions.
//   Interaction: unless paused, and only when no modal interaction runs or the
//     running one allows interaction: "Interact", then the interactor uses its target.
//   Back: always "Back"; a running modal interaction gets it.
//   Drop, Action (use the held item), Crouch: unless paused or the player is Locked.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/input_system.h"
#include "game/core/pause/pause.h"
#include "game/player/character_inventory_contract.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"

namespace game {

class PlayerInput : public engine::di::IDisposable {
public:
  using Inject =
      engine::di::Ctor<IInputSystem&, Player&, ICharacterInventory&, Pause&, Interactor&, ContinuousControl&>;
  PlayerInput(IInputSystem& input, Player& player, ICharacterInventory& inventory, Pause& pause, Interactor& interactor,
              ContinuousControl& continuousControl);

  void Dispose() override;

private:
  void Interact();
  void Back();
  void DropItemInput();
  void ApplyItem();
  void Crouch();
  // Not paused and the player not Locked.
  bool CanUseHands() const;

  IInputSystem& _input;
  Player& _player;
  ICharacterInventory& _inventory;
  Pause& _pause;
  Interactor& _interactor;
  ContinuousControl& _continuousControl;
  engine::EventToken _interactToken, _backToken, _dropToken, _throwToken, _crouchToken;
};

}  // namespace game
