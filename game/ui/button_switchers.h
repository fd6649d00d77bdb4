#pragma once
// Which variant of the apply button and of the back button a modal interaction
// shows.
//
//   SwitchApplyButton: when an interaction starts, Driving for a driving one and
//   then Swing for the swing ride (so Swing wins); any other kind leaves the
//   state; Default when it ends.
//   SwitchReturnButton: when an interaction starts, None for a level exit, else
//   Skip for a cut-scene, ExitShelter for a hiding place, Default for a look-through
//   point and for every other kind (an unlisted kind must not keep a variant that
//   hides the back button).
//   SwitchApplyBehaviour / SwitchReturnBehaviour: the button objects of each
//   variant, one set for mobile and one for the other platforms; exactly the
//   chosen object is active (none for None). The apply buttons take the platform
//   once, when injected; the back buttons read it at each change.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/continuous/continuous_control.h"
#include "game/ui/switch_buttons.h"

namespace game {

class SwitchApplyButton : public engine::di::IDisposable {
public:
  enum class ButtonType { Default = 0, Driving = 1, Swing = 2 };

  using Inject = engine::di::Ctor<ContinuousControl&, SwitchButtons<ButtonType>&>;
  SwitchApplyButton(ContinuousControl& continuousControl, SwitchButtons<ButtonType>& switchButtons);
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

private:
  void OnStart(IPermissive& interaction);

  SwitchButtons<ButtonType>& _switchButtons;
  Subscriptions _subscriptions;
};

class SwitchReturnButton : public engine::di::IDisposable {
public:
  enum class ButtonType { Default = 0, Skip = 1, ExitShelter = 2, None = 3 };

  using Inject = engine::di::Ctor<ContinuousControl&, SwitchButtons<ButtonType>&>;
  SwitchReturnButton(ContinuousControl& continuousControl, SwitchButtons<ButtonType>& switchButtons);
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

  // Stored; nothing sets or reads it.
  ButtonType Type = ButtonType::Default;

  static ButtonType For(IPermissive& interaction);

private:
  SwitchButtons<ButtonType>& _switchButtons;
  Subscriptions _subscriptions;
};

class SwitchApplyBehaviour : public SwitchButtons<SwitchApplyButton::ButtonType> {
public:
  void Construct(PlatformSettings& platformSettings);

  template <class V>
  void Fields(V& v) {
    v("_defaultButton", _defaultButton);
    v("_driveButton", _driveButton);
    v("_defaultButtonPC", _defaultButtonPC);
    v("_driveButtonPC", _driveButtonPC);
    v("_exitSwingButtonPC", _exitSwingButtonPC);
  }

protected:
  void OnMoveToState(SwitchApplyButton::ButtonType state) override;

private:
  engine::Ref<engine::GameObject> _defaultButton, _driveButton, _defaultButtonPC, _driveButtonPC, _exitSwingButtonPC;
  bool _isMobile = true;
  PlatformSettings* _platformSettings = nullptr;
};

class SwitchReturnBehaviour : public SwitchButtons<SwitchReturnButton::ButtonType> {
public:
  void Construct(PlatformSettings& platformSettings) { _platformSettings = &platformSettings; }

  template <class V>
  void Fields(V& v) {
    v("_defaultButton", _defaultButton);
    v("_skipButton", _skipButton);
    v("_exitShelterButton", _exitShelterButton);
    v("_defaultButtonPC", _defaultButtonPC);
    v("_skipButtonPC", _skipButtonPC);
    v("_exitShelterButtonPC", _exitShelterButtonPC);
  }

protected:
  void OnMoveToState(SwitchReturnButton::ButtonType state) override;

private:
  engine::Ref<engine::GameObject> _defaultButton, _skipButton, _exitShelterButton, _defaultButtonPC, _skipButtonPC,
      _exitShelterButtonPC;
  PlatformSettings* _platformSettings = nullptr;
};

}  // namespace game
