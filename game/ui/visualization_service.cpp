/*
 * Keeps the HUD and the view message in step with the player, the interactor and modal
 * interactions. The constructor routes events to small handlers that show or hide controls. An
 * interaction takes over the HUD in EnterContinuous, may revise its permissions while it runs, and
 * gives the controls back in ExitContinuous. The apply button is shared: the held item decides it
 * in normal play, the permissions during an interaction.
 */
#include "game/ui/visualization_service.h"

#include "engine/localization/localized_string.h"
#include "game/world/item.h"

namespace game {

namespace {
bool CanActivate(const Item& item) { return item.Permissions().CanActivate; }
}  // namespace

VisualizationService::VisualizationService(Player& player, Interactor& interactor, Messenger& messenger,
                                           ICatchPlayer& catchPlayer, GameState& gameState,
                                           ContinuousControl& continuousControl, OtherGameSettings& otherSettings,
                                           HintsVisualizer& hints, PlayerHUD& hud, GameProgress& gameProgress)
    : _player(player), _messenger(messenger), _gameState(gameState), _otherSettings(otherSettings), _hud(hud) {
  _subscriptions.Add(Subscribe(player.OnPickup(), [this](Item& item) { ShowItemInterface(item); }))
      .Add(Subscribe(player.OnDropItem, [this](Item& item) { HideItemInterface(item); }))
      .Add(Subscribe(player.OnCrouch, [this] { _hud.SetCrouchIcon(); }))
      .Add(Subscribe(player.OnStandUp, [this] { _hud.SetStandIcon(); }))
      .Add(Subscribe(interactor.OnGetInSight, [this](IInteractable& target) { GetInSight(target); }))
      .Add(Subscribe(interactor.OnIteractableUpdated, [this](IInteractable& target) { GetInSight(target); }))
      .Add(Subscribe(interactor.OnGetOutSight, [this](IInteractable& target) { GetOutSight(target); }))
      .Add(Subscribe(catchPlayer.OnCatch(), [this] { _hud.HideAll(); }))
      .Add(Subscribe(continuousControl.OnContiniousStart, [this](IPermissive& i) { EnterContinuous(i); }))
      .Add(Subscribe(continuousControl.OnContiniousEnd, [this] { ExitContinuous(); }))
      .Add(Subscribe(continuousControl.OnContiniousChanged, [this](IPermissive& i) { PermissionsChanged(i); }))
      .Add(Subscribe(hints.OnHintChanged, [this] { ShowHint(); }))
      .Add(Subscribe(gameProgress.OnSaving, [this] { _hud.ShowSave(); }));
  // Look-at starts off. In this class it comes on when an interaction permits camera movement or
  // when one ends.
  _hud.DisableLookAt();
}

// The handlers go first, so no event can reach the HUD once it is disposed.
void VisualizationService::Dispose() {
  _subscriptions.UnsubscribeAll();
  _hud.Dispose();
}

void VisualizationService::ShowItemInterface(Item& item) {
  _hud.ShowDropDutton();
  if (CanActivate(item)) _hud.ShowApplyButton();
}

// The apply button is hidden just for an item that can be activated, by the same test that showed
// it on pickup.
void VisualizationService::HideItemInterface(Item& item) {
  _hud.HideDropButton();
  if (CanActivate(item)) _hud.HideApplyButton();
}

// Also runs when the target in sight changes, so each branch must replace what the previous call
// showed. Availability decides the button and visibility the name: a visible but unavailable
// target shows its name without a button.
void VisualizationService::GetInSight(IInteractable& target) {
  EntityData* data = target.Data();
  if (target.IsAvailable()) {
    _hud.ShowInteraction();
    // A target without data, or whose data has no icon, gets the default icon.
    engine::Sprite* icon = data ? data->InteractionIcon() : nullptr;
    _hud.SetInteractionIcon(icon ? icon : _otherSettings.DefaultInteraction());
  } else {
    _hud.HideInteraction();
  }
  if (data && target.IsVisible())
    _messenger.ShowViewMessage(data->Name());
  else
    _messenger.ShowViewMessage(engine::localization::LocalizedString());
}

void VisualizationService::GetOutSight(IInteractable&) {
  _hud.HideInteraction();
  _messenger.ShowViewMessage(engine::localization::LocalizedString());
}

// These controls are hidden whatever the interaction permits; the permissions then settle look-at,
// action, movement and back.
void VisualizationService::EnterContinuous(IPermissive& interaction) {
  _hud.HideCrouch();
  _hud.HideDropButton();
  _hud.HideHint();
  _hud.HidePause();
  _messenger.HideViewMessage();
  ApplyPermissions(interaction.Permessions());
}

// Touches just the controls that depend on permissions, so what EnterContinuous hid stays hidden.
void VisualizationService::PermissionsChanged(IPermissive& interaction) { ApplyPermissions(interaction.Permessions()); }

// Each switch sets its control either way, so the result does not depend on the permissions
// applied before.
void VisualizationService::ApplyPermissions(const ContiniousPermissions& permissions) {
  SwitchLookAt(permissions);
  SwitchAction(permissions);
  SwitchMove(permissions);
  SwitchBack(permissions);
}

void VisualizationService::SwitchLookAt(const ContiniousPermissions& permissions) {
  if (permissions.CanMoveCamera)
    _hud.EnableLookAt();
  else
    _hud.DisableLookAt();
}

void VisualizationService::SwitchAction(const ContiniousPermissions& permissions) {
  if (permissions.CanAction())
    _hud.ShowApplyButton();
  else
    _hud.HideApplyButton();
}

void VisualizationService::SwitchMove(const ContiniousPermissions& permissions) {
  if (permissions.CanMove())
    _hud.ShowMovement();
  else
    _hud.HideMovement();
}

void VisualizationService::SwitchBack(const ContiniousPermissions& permissions) {
  if (permissions.CanReturn())
    _hud.ShowBackButton();
  else
    _hud.HideBackButton();
}

void VisualizationService::ExitContinuous() {
  // During an abduction the controls are not given back, since the player could otherwise use them
  // before it is over.
  if (_gameState.IsAbducted()) return;
  _hud.EnableLookAt();
  _hud.ShowCrouch();
  _hud.HideBackButton();
  _hud.ShowMovement();
  _hud.ShowHint();
  _hud.ShowPause();
  // The held item is asked for again because it may have changed during the interaction. The drop
  // button needs no hiding branch, as EnterContinuous hid it, but the apply button does: the
  // interaction may have left it visible for its own action.
  Item* held = _player.HeldItem();
  if (held) _hud.ShowDropDutton();
  if (held && CanActivate(*held))
    _hud.ShowApplyButton();
  else
    _hud.HideApplyButton();
}

void VisualizationService::ShowHint() { _hud.NewHint(); }

}  // namespace game
