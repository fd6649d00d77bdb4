#pragma once
// PlayerHUD: the on-screen controls and indicators of a game scene. Each
// operation forwards to one widget: the crouch button (with its crouch and stand
// sprites), the interaction button (with the target's icon), the drop, movement,
// hints and pause switches, the apply and back buttons (canvas faders shown at
// alpha 1 and interactive, hidden at 0 and not interactive), the new-hint flash,
// the save indicator and the aim point. Off mobile the new-hint flash plays
// `_hintPCAnimationName`. Dispose ends every widget's fades and hides the pause
// button and the aim point.
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/platform_settings.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/presentation/faders/temporary_fader.h"
#include "game/ui/hud_switchers.h"

namespace game {

class PlayerHUD : public engine::Component {
public:
  void Construct(PlatformSettings& platformSettings);

  void SetCrouchIcon() { _crouchUI->SetEnabledSprite(); }
  void SetStandIcon() { _crouchUI->SetDisabledSprite(); }
  void ShowCrouch() { _crouchUI->Enable(); }
  void HideCrouch() { _crouchUI->Disable(); }
  void SetInteractionIcon(engine::Sprite* icon) { _interactUI->SetSprite(icon); }
  void ShowInteraction() { _interactUI->Enable(); }
  void HideInteraction() { _interactUI->Disable(); }
  void ShowDropDutton() { _dropUI->Enable(); }
  void HideDropButton() { _dropUI->Disable(); }
  void ShowApplyButton();
  void HideApplyButton();
  void ShowBackButton();
  void HideBackButton();
  void ShowMovement() { _moveUI->Enable(); }
  void HideMovement() { _moveUI->Disable(); }
  void ShowPause() { _pause->Enable(); }
  void HidePause() { _pause->Disable(); }
  void ShowHint() { _hint->Enable(); }
  void HideHint();
  void NewHint();
  void ShowSave() { _save->TemporaryFade(); }
  void EnableLookAt() { _aimPoint->SetActive(true); }
  void DisableLookAt() { _aimPoint->SetActive(false); }
  void HideAll();
  void Dispose();

  template <class V>
  void Fields(V& v) {
    v("_playerHUD", _playerHUD);
    v("_lookAt", _lookAt);
    v("_aimPoint", _aimPoint);
    v("_pauseButton", _pauseButton);
    v("_crouchUI", _crouchUI);
    v("_interactUI", _interactUI);
    v("_backUI", _backUI);
    v("_apply", _apply);
    v("_moveUI", _moveUI);
    v("_dropUI", _dropUI);
    v("_hint", _hint);
    v("_pause", _pause);
    v("_hintNotification", _hintNotification);
    v("_save", _save);
    v("_hintPCAnimationName", _hintPCAnimationName);
  }

private:
  engine::Ref<engine::GameObject> _playerHUD;
  engine::Ref<engine::GameObject> _lookAt;
  engine::Ref<engine::GameObject> _aimPoint;
  engine::Ref<engine::GameObject> _pauseButton;
  engine::Ref<SwitchButtonSprite> _crouchUI;
  engine::Ref<SwitchButtonFade> _interactUI;
  engine::Ref<CanvasFader> _backUI;
  engine::Ref<CanvasFader> _apply;
  engine::InterfaceRef<IAnimatableSwitcher> _moveUI;
  engine::InterfaceRef<IAnimatableSwitcher> _dropUI;
  engine::InterfaceRef<IAnimatableSwitcher> _hint;
  engine::InterfaceRef<IAnimatableSwitcher> _pause;
  engine::Ref<TemporarySwitchSprite> _hintNotification;
  engine::Ref<TemporaryFader> _save;
  std::string _hintPCAnimationName;
  PlatformSettings* _platformSettings = nullptr;
};

}  // namespace game
