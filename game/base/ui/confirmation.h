#pragma once
// Confirmation: a yes/no panel. TryConfirm waits for one answer: the confirm
// button answers true; the return button or the pause input answers false. A
// request while one is waiting is ignored. Whoever asks shows and hides the
// panel's object.
// Stand-in until the in-game pages are built.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/contracts/input_system.h"
#include "game/base/utils/subscriptions.h"

namespace game {

class Confirmation : public engine::Component {
public:
  void Construct(IInputSystem& input);

  void TryConfirm(std::function<void(bool)> handler);
  bool IsWaiting() const { return static_cast<bool>(_handler); }

  template <class V>
  void Fields(V& v) {
    v("_confirm", _confirm);
    v("_return", _return);
  }

protected:
  // The pause input is the project's: heard only while the panel is shown.
  void OnEnable() override;
  void OnDisable() override { _pauseInput.UnsubscribeAll(); }
  void OnDestroy() override { _subscriptions.UnsubscribeAll(); }

private:
  void Answer(bool confirmed);

  engine::Ref<engine::ui::Button> _confirm;
  engine::Ref<engine::ui::Button> _return;
  IInputSystem* _input = nullptr;
  std::function<void(bool)> _handler;
  Subscriptions _subscriptions;
  Subscriptions _pauseInput;
};

}  // namespace game
