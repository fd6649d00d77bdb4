/*
 * Spreads one ButtonState over the linked parts of a button; the clickable flag reaches only
 * ButtonAnimation, so it gates the press look and not the click itself.
 */
#include "game/ui/widgets/button_state.h"

namespace game {

void ButtonStateSwitcher::SwitchToState(const ButtonState& state) {
  if (engine::ui::Text* text = _text.Get()) text->SetColor(state.TextColor);
  if (ButtonAnimation* button = _button.Get()) button->IsClickable = state.Clickable;
  if (engine::ui::GreyscaleEffect* effect = _UIEffect.Get()) effect->SetMode(state.EffectMode);
  if (ButtonsSound* sound = _buttonsSound.Get()) sound->ChangeSoundType(state.ButtonSoundType);
}

}  // namespace game
