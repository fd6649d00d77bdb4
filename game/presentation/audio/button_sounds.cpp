/*
 * Ties each widget's event to PlayClick and keeps the listener's token, so that the same listener
 * can be removed later. Button, dropdown and toggle listen from Start to OnDestroy, the touch
 * button from OnEnable to OnDisable. The lambdas capture this, so a subscription must not outlive
 * its component.
 */
#include "game/presentation/audio/button_sounds.h"

namespace game {

void ButtonsSound::Start() {
  if (engine::ui::Button* button = _button.Get()) _token = button->onClick.AddListener([this] { PlayClick(); });
}

void ButtonsSound::OnDestroy() {
  if (engine::ui::Button* button = _button.Get()) button->onClick.RemoveListener(_token);
}

void DropdownSound::Start() {
  if (engine::ui::Dropdown* dropdown = _dropdown.Get())
    _token = dropdown->onValueChanged.AddListener([this](int) { PlayClick(); });
}

void DropdownSound::OnDestroy() {
  if (engine::ui::Dropdown* dropdown = _dropdown.Get()) dropdown->onValueChanged.RemoveListener(_token);
}

void ToggleSound::Start() {
  if (engine::ui::Toggle* toggle = _toggle.Get())
    _token = toggle->onValueChanged.AddListener([this](bool on) {
      if (on) PlayClick();
    });
}

void ToggleSound::OnDestroy() {
  if (engine::ui::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.RemoveListener(_token);
}

void TouchButtonSound::OnEnable() {
  if (engine::input::TouchButton* button = _button.Get())
    _token = button->buttonDown.Subscribe([this] { PlayClick(); });
}

void TouchButtonSound::OnDisable() {
  if (engine::input::TouchButton* button = _button.Get()) button->buttonDown.Unsubscribe(_token);
  // The old token is spent after unsubscribing; the next OnEnable stores a new one.
  _token = {};
}

}  // namespace game
