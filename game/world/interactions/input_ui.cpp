/*
 * Keeps the panel's play waiting on the sequence token, which both stop and skip renew to end it.
 * The buttons are wired only between Subscribe and Unsubscribe.
 */
#include "game/world/interactions/input_ui.h"

#include "engine/async/awaitables.h"

namespace game {

std::string InputUI::Text() const {
  const engine::ui::InputField* field = _input.Get();
  return field ? field->GetText() : std::string();
}

void InputUI::Clear() {
  if (engine::ui::InputField* field = _input.Get()) field->SetText("");
}

engine::Task<> InputUI::OnPlay() {
  co_await engine::WaitUntilCanceled(SequenceToken());
}

void InputUI::Subscribe() {
  // Applying only raises the event and leaves the play running, so a listener can reject the text
  // and keep the panel open.
  if (engine::ui::Button* apply = _applyButton.Get())
    _applyToken = apply->onClick.AddListener([this] { OnInput.Raise(); });
  if (engine::ui::Button* back = _backButton.Get()) _backToken = back->onClick.AddListener([this] { Stop(); });
}

void InputUI::Unsubscribe() {
  if (engine::ui::Button* apply = _applyButton.Get()) apply->onClick.RemoveListener(_applyToken);
  if (engine::ui::Button* back = _backButton.Get()) back->onClick.RemoveListener(_backToken);
}

}  // namespace game
