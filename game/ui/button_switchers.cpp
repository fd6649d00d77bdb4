/*
 * Shows the apply button and the back button that suit the modal interaction under way. The two
 * switchers listen to ContinuousControl, sort the interaction by its dynamic type and pass a state
 * to SwitchButtons; the behaviours implement OnMoveToState, where the state and the platform pick
 * one object and ShowOnly hides the rest. The apply switcher also returns to Default at the end,
 * while the back switcher reacts to starts alone and keeps its last state until the next one.
 */
#include "game/ui/button_switchers.h"

#include <initializer_list>

#include "game/player/continuous/continuous.h"
#include "game/world/interactions/level_changer.h"
#include "game/world/interactions/modal_interactions.h"

namespace game {

namespace {
// Exactly `chosen` (may be none) of `objects` is active.
void ShowOnly(std::initializer_list<const engine::Ref<engine::GameObject>*> objects, engine::GameObject* chosen) {
  // Compares objects, not slots, so an object assigned to two slots stays shown if either is
  // chosen; a null choice turns them off, and empty slots are skipped.
  for (const engine::Ref<engine::GameObject>* object : objects)
    if (engine::GameObject* go = object->Get()) go->SetActive(go == chosen);
}
}  // namespace

SwitchApplyButton::SwitchApplyButton(ContinuousControl& continuousControl, SwitchButtons<ButtonType>& switchButtons)
    : _switchButtons(switchButtons) {
  _subscriptions.Add(Subscribe(continuousControl.OnContiniousStart, [this](IPermissive& i) { OnStart(i); }))
      .Add(Subscribe(continuousControl.OnContiniousEnd, [this] { _switchButtons.MoveToState(ButtonType::Default); }));
}

void SwitchApplyButton::OnStart(IPermissive& interaction) {
  if (dynamic_cast<IDriving*>(&interaction)) _switchButtons.MoveToState(ButtonType::Driving);
  if (dynamic_cast<SwingInteraction*>(&interaction)) _switchButtons.MoveToState(ButtonType::Swing);
}

SwitchReturnButton::SwitchReturnButton(ContinuousControl& continuousControl, SwitchButtons<ButtonType>& switchButtons)
    : _switchButtons(switchButtons) {
  _subscriptions.Add(Subscribe(continuousControl.OnContiniousStart,
                               [this](IPermissive& i) { _switchButtons.MoveToState(For(i)); }));
}

SwitchReturnButton::ButtonType SwitchReturnButton::For(IPermissive& interaction) {
  // The first match wins: an interaction that is both a LevelChanger and a cut-scene player gets
  // None.
  if (dynamic_cast<LevelChanger*>(&interaction)) return ButtonType::None;
  if (dynamic_cast<ICutScenePlayer*>(&interaction)) return ButtonType::Skip;
  if (dynamic_cast<IShelter*>(&interaction)) return ButtonType::ExitShelter;
  return ButtonType::Default;
}

void SwitchApplyBehaviour::Construct(PlatformSettings& platformSettings) {
  _platformSettings = &platformSettings;
  _isMobile = platformSettings.IsMobile();
}

void SwitchApplyBehaviour::OnMoveToState(SwitchApplyButton::ButtonType state) {
  using Type = SwitchApplyButton::ButtonType;
  const engine::Ref<engine::GameObject>* chosen = nullptr;
  switch (state) {
    case Type::Default: chosen = _isMobile ? &_defaultButton : &_defaultButtonPC; break;
    case Type::Driving: chosen = _isMobile ? &_driveButton : &_driveButtonPC; break;
    // Mobile has no swing button of its own and keeps the default one.
    case Type::Swing: chosen = _isMobile ? &_defaultButton : &_exitSwingButtonPC; break;
  }
  // The list spans both platforms, so the other set is hidden too; a new button must be added here
  // or this call will not switch it.
  ShowOnly({&_defaultButton, &_driveButton, &_defaultButtonPC, &_driveButtonPC, &_exitSwingButtonPC},
           chosen ? chosen->Get() : nullptr);
}

void SwitchReturnBehaviour::OnMoveToState(SwitchReturnButton::ButtonType state) {
  using Type = SwitchReturnButton::ButtonType;
  // Before Construct the platform is taken as mobile, which avoids a null dereference.
  const bool mobile = !_platformSettings || _platformSettings->IsMobile();
  const engine::Ref<engine::GameObject>* chosen = nullptr;
  switch (state) {
    case Type::Default: chosen = mobile ? &_defaultButton : &_defaultButtonPC; break;
    case Type::Skip: chosen = mobile ? &_skipButton : &_skipButtonPC; break;
    case Type::ExitShelter: chosen = mobile ? &_exitShelterButton : &_exitShelterButtonPC; break;
    case Type::None: break;
  }
  ShowOnly({&_defaultButton, &_skipButton, &_exitShelterButton, &_defaultButtonPC, &_skipButtonPC,
            &_exitShelterButtonPC},
           chosen ? chosen->Get() : nullptr);
}

}  // namespace game
