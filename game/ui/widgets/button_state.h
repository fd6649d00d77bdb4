#pragma once
// ButtonState: one look of a button (text colour, greyscale mode, whether it
// shows a press, its click sound). ButtonStateSwitcher switches a button between
// its two looks: SwitchToState gives the text the colour, the ButtonAnimation the
// clickable flag, the greyscale effect the mode and the click sound the kind.
// Missing parts are skipped.
// Content fields: "_UIEffect", "_text", "_button", "_buttonsSound",
// "_defaultState", "_switchState" (ButtonState records: "TextColor", "EffectMode",
// "Clickable", "ButtonSoundType").
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/text.h"
#include "game/base/sounds/sounds_data.h"
#include "game/presentation/audio/button_sounds.h"
#include "game/ui/widgets/button_animation.h"

namespace game {

struct ButtonState {
  engine::Color TextColor = engine::Color::White();
  engine::ui::EffectMode EffectMode = engine::ui::EffectMode::None;
  bool Clickable = true;
  game::ButtonSoundType ButtonSoundType = game::ButtonSoundType::small;

  template <class V>
  void Fields(V& v) {
    v("TextColor", TextColor);
    v("EffectMode", EffectMode);
    v("Clickable", Clickable);
    v("ButtonSoundType", ButtonSoundType);
  }
};

class ButtonStateSwitcher : public engine::Component {
public:
  const ButtonState& DefaultState() const { return _defaultState; }
  const ButtonState& SwitchState() const { return _switchState; }

  void SwitchToState(const ButtonState& state);

  template <class V>
  void Fields(V& v) {
    v("_UIEffect", _UIEffect);
    v("_text", _text);
    v("_button", _button);
    v("_buttonsSound", _buttonsSound);
    v("_defaultState", _defaultState);
    v("_switchState", _switchState);
  }

private:
  engine::Ref<engine::ui::GreyscaleEffect> _UIEffect;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<ButtonAnimation> _button;
  engine::Ref<ButtonsSound> _buttonsSound;
  ButtonState _defaultState;
  ButtonState _switchState;
};

}  // namespace game
