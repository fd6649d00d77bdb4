/*
 * Forwards the clicks of the view buttons to three shared events, so a listener need not know
 * which view was clicked, and shows the views of one type at a time. The confirmation here treats
 * its stored handler as the mark of a pending question.
 */
#include "game/base/ui/confirmation.h"
#include "game/base/ui/game_over_switcher.h"

namespace game {

void GameOverSwitcher::Awake() {
  for (View& view : _views) {
    Relay(view._menu, OnMenuClick);
    Relay(view._restart, OnRestartClick);
    Relay(view._addLife, OnAddLifeClick);
  }
}

void GameOverSwitcher::Relay(const engine::Ref<engine::ui::Button>& button, engine::Event<>& event) {
  if (!button) return;
  // The captured event is a member of this switcher, and OnDestroy drops the subscription.
  _buttons.Add(std::make_shared<SerializedEventSubscription>(button->onClick, [&event] { event.Raise(); }));
}

void GameOverSwitcher::Disable() {
  for (View& view : _views)
    if (view._view) view._view->SetActive(false);
}

void GameOverSwitcher::SetActive(GameOverType type) {
  _type = type;
  for (View& view : _views)
    if (view._view) view._view->SetActive(view._type == type);
}

void Confirmation::Construct(IInputSystem& input) {
  _input = &input;
  // Dropped first, so a repeated Construct does not leave two listeners on one button.
  _subscriptions.UnsubscribeAll();
  if (_confirm)
    _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_confirm->onClick, [this] { Answer(true); }));
  if (_return)
    _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_return->onClick, [this] { Answer(false); }));
  if (IsActiveAndEnabled()) OnEnable();
}

void Confirmation::OnEnable() {
  if (!_input || _pauseInput.Count() > 0) return;
  _pauseInput.Add(std::make_shared<EventSubscription<engine::Event<>>>(_input->OnPause(), [this] { Answer(false); }));
}

void Confirmation::TryConfirm(std::function<void(bool)> handler) {
  // The earlier question keeps its handler; the new one is discarded.
  if (_handler) return;
  _handler = std::move(handler);
}

void Confirmation::Answer(bool confirmed) {
  if (!_handler) return;
  // Taken first: the answer may ask again.
  auto handler = std::move(_handler);
  // Emptied before the call, so a TryConfirm made inside the handler is accepted.
  _handler = nullptr;
  handler(confirmed);
}

}  // namespace game
