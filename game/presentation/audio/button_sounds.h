#pragma once
// The interface clicks: each component plays the click of its ButtonSoundType on
// the shared one-shot source (which ignores the listener pause, so clicks sound
// on the pause pages). The widget ones listen from their Start to their
// destruction; TouchButtonSound hears its on-screen button go down while it is
// enabled; TouchSound hears pointer clicks on its own object.
#include "engine/di/inject.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"

namespace game {

class ClickSound : public engine::Component {
public:
  void Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer, SoundsData& soundsData) {
    _soundsPlayer = &soundsPlayer.Get();
    _soundsData = &soundsData;
  }
  ButtonSoundType Type() const { return _type; }
  // Plays the click (nothing before injection).
  void PlayClick() {
    if (_soundsPlayer && _soundsData) _soundsPlayer->PlayShot(_soundsData->GetSoundByButtonType(_type));
  }

  template <class V>
  void Fields(V& v) {
    v("_type", _type);
  }

protected:
  ButtonSoundType _type = ButtonSoundType::small;

private:
  SoundsPlayer* _soundsPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
};

class ButtonsSound : public ClickSound {
public:
  void ChangeSoundType(ButtonSoundType type) { _type = type; }
  template <class V>
  void Fields(V& v) {
    ClickSound::Fields(v);
    v("_button", _button);
  }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::ui::Button> _button;
  engine::EventToken _token{};
};

class DropdownSound : public ClickSound {
public:
  template <class V>
  void Fields(V& v) {
    ClickSound::Fields(v);
    v("_dropdown", _dropdown);
  }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::ui::Dropdown> _dropdown;
  engine::EventToken _token{};
};

// Sounds only when the toggle turns on.
class ToggleSound : public ClickSound {
public:
  template <class V>
  void Fields(V& v) {
    ClickSound::Fields(v);
    v("_toggle", _toggle);
  }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::ui::Toggle> _toggle;
  engine::EventToken _token{};
};

class TouchButtonSound : public ClickSound {
public:
  template <class V>
  void Fields(V& v) {
    ClickSound::Fields(v);
    v("_button", _button);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::input::TouchButton> _button;
  engine::EventToken _token{};
};

class TouchSound : public ClickSound, public engine::ui::IPointerClickHandler {
public:
  using Interfaces = engine::di::Interfaces<engine::ui::IPointerClickHandler>;
  void OnPointerClick(engine::ui::PointerEventData&) override { PlayClick(); }
};

}  // namespace game
