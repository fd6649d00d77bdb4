/*
 * Forwards HUD requests to the widgets bound through the component's fields. Construct adapts the
 * new-hint flash to the platform, HideAll turns the controls off together, and Dispose is the
 * final teardown. Apart from Dispose, these methods dereference their widgets unchecked, so the
 * refs must be bound before a call.
 */
#include "game/ui/player_hud.h"

#include "game/presentation/faders/render_extensions.h"

namespace game {

void PlayerHUD::Construct(PlatformSettings& platformSettings) {
  _platformSettings = &platformSettings;
  if (!platformSettings.IsMobile()) _hintNotification->SetAnimationName(_hintPCAnimationName);
}

void PlayerHUD::ShowApplyButton() { RenderExtensions::ActivateCanvas(*_apply, 1, true); }
void PlayerHUD::HideApplyButton() { RenderExtensions::ActivateCanvas(*_apply, 0, false); }
void PlayerHUD::ShowBackButton() { RenderExtensions::ActivateCanvas(*_backUI, 1, true); }
void PlayerHUD::HideBackButton() { RenderExtensions::ActivateCanvas(*_backUI, 0, false); }

void PlayerHUD::HideHint() {
  // Resets the new-hint flash as well; HideAll disables `_hint` directly and so leaves the flash
  // as it is.
  _hintNotification->SetDefault();
  _hint->Disable();
}

void PlayerHUD::NewHint() { _hintNotification->Switch().Forget(); }

void PlayerHUD::HideAll() {
  HideCrouch();
  HideInteraction();
  HideDropButton();
  HideMovement();
  _hint->Disable();
  HidePause();
  HideApplyButton();
  HideBackButton();
  DisableLookAt();
}

// Also runs when the scene unloads, after its objects are gone: each widget only while it is there.
void PlayerHUD::Dispose() {
  // Generic because the refs hold different widget types, faders and interface switchers alike.
  auto dispose = [](auto* widget) {
    if (widget) widget->Dispose();
  };
  dispose(_crouchUI.Get());
  dispose(_interactUI.Get());
  dispose(_dropUI.Get());
  dispose(_moveUI.Get());
  dispose(_hint.Get());
  dispose(_pause.Get());
  dispose(_apply.Get());
  dispose(_backUI.Get());
  dispose(_hintNotification.Get());
  if (engine::GameObject* pause = _pauseButton.Get()) pause->SetActive(false);
  if (engine::GameObject* aim = _aimPoint.Get()) aim->SetActive(false);
  dispose(_save.Get());
}

}  // namespace game
