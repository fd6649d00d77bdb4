#pragma once
// InputUI: the text-entry panel as a player. Its play lasts until it is stopped
// (its own back button does that) or skipped; while enabled its apply button
// raises OnInput and the play goes on. Text is the input field's current text;
// Clear empties the field.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class InputUI : public BaseAnimation {
public:
  engine::Event<> OnInput;

  std::string Text() const;
  void Clear();

  template <class V>
  void Fields(V& v) {
    v("_input", _input);
    v("_applyButton", _applyButton);
    v("_backButton", _backButton);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override { RenewSequence(); }
  void OnStop() override { RenewSequence(); }
  void Subscribe() override;
  void Unsubscribe() override;

private:
  engine::Ref<engine::ui::InputField> _input;
  engine::Ref<engine::ui::Button> _applyButton;
  engine::Ref<engine::ui::Button> _backButton;
  engine::EventToken _applyToken{}, _backToken{};
};

}  // namespace game
