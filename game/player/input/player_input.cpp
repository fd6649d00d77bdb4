/*
 * Subscribes to five button events at construction and turns each into a call on the interactor,
 * the modal control, the inventory or the player. The conditions are evaluated at the moment of
 * the press, and a refused press is dropped, not queued.
 */
#include "game/player/input/player_input.h"

#include "engine/core/log.h"

namespace game {

PlayerInput::PlayerInput(IInputSystem& input, Player& player, ICharacterInventory& inventory, Pause& pause,
                         Interactor& interactor, ContinuousControl& continuousControl)
    : _input(input), _player(player), _inventory(inventory), _pause(pause), _interactor(interactor),
      _continuousControl(continuousControl) {
  _interactToken = _input.OnInteract().Subscribe([this] { Interact(); });
  _backToken = _input.OnBack().Subscribe([this] { Back(); });
  _dropToken = _input.OnDrop().Subscribe([this] { DropItemInput(); });
  _throwToken = _input.OnThrow().Subscribe([this] { ApplyItem(); });
  _crouchToken = _input.OnCrouch().Subscribe([this] { Crouch(); });
}

void PlayerInput::Dispose() {
  // The handlers capture this, so they have to be removed while the input service and this object
  // both still exist.
  _input.OnInteract().Unsubscribe(_interactToken);
  _input.OnBack().Unsubscribe(_backToken);
  _input.OnDrop().Unsubscribe(_dropToken);
  _input.OnThrow().Unsubscribe(_throwToken);
  _input.OnCrouch().Unsubscribe(_crouchToken);
}

bool PlayerInput::CanUseHands() const { return !_pause.IsPause() && !_player.Locked(); }

void PlayerInput::Interact() {
  if (_pause.IsPause()) return;
  // The player's lock is not consulted here, unlike in CanUseHands, so a modal interaction that
  // locks the player can still permit interacting.
  if (_continuousControl.IsContinuous() && !_continuousControl.ContinuousCanInteract()) return;
  engine::Log::Info("Interact");
  _interactor.TryInteract(_player);
}

void PlayerInput::Back() {
  engine::Log::Info("Back");
  // Pause is not tested, so a running modal interaction receives Back during a pause too.
  if (_continuousControl.IsContinuous()) _continuousControl.Back();
}

void PlayerInput::DropItemInput() {
  if (CanUseHands()) _inventory.DropItem();
}

void PlayerInput::ApplyItem() {
  if (CanUseHands()) _inventory.ApplyHeldItem(_player);
}

void PlayerInput::Crouch() {
  if (CanUseHands()) _player.ToggleCrouch();
}

}  // namespace game
