/*
 * Turns the first button click or pause input after a request into one true or false answer; input
 * with no request waiting does nothing.
 */
#include "game/base/ui/confirmation.h"

namespace game {

void Confirmation::Construct(IInputSystem& input) {
  _input = &input;
  // OnEnable subscribes nothing without the input, so a panel enabled before injection is hooked
  // up here.
  if (IsActiveAndEnabled()) {
    _subscriptions.UnsubscribeAll();
    OnEnable();
  }
}

void Confirmation::OnEnable() {
  if (!_input || _subscriptions.Count() > 0) return;
  if (_confirm)
    _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_confirm->onClick, [this] { Confirm(); }));
  if (_return)
    _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_return->onClick, [this] { Return(); }));
  _subscriptions.Add(std::make_shared<EventSubscription<engine::Event<>>>(_input->OnPause(), [this] { Return(); }));
}

void Confirmation::TryConfirm(std::function<void(bool)> action) {
  if (_waitInput) return;
  _action = std::move(action);
  _waitInput = true;
}

void Confirmation::Answer(bool confirmed) {
  if (!_waitInput) return;
  // Taken first: the answer may hide the panel or ask again once it has run.
  auto action = std::move(_action);
  _action = nullptr;
  if (action) action(confirmed);
  // Cleared last, so a TryConfirm made inside the callback is dropped.
  _waitInput = false;
}

}  // namespace game
