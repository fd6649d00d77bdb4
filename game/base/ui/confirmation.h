#pragma once
// Confirmation: a yes/no panel. TryConfirm waits for one answer: the confirm
// button answers true; the return button or the pause input answers false. A
// request while one waits is dropped (its callback is never called). The
// callback runs while the panel still counts as waiting. The buttons and the
// pause input are heard only while the panel is enabled; whoever asks shows
// and hides the panel's object.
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

  void TryConfirm(std::function<void(bool)> action);
  void Confirm() { Answer(true); }
  void Return() { Answer(false); }
  bool IsWaitInput() const { return _waitInput; }

  template <class V>
  void Fields(V& v) {
    v("_confirm", _confirm);
    v("_return", _return);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  void Answer(bool confirmed);

  engine::Ref<engine::ui::Button> _confirm;
  engine::Ref<engine::ui::Button> _return;
  Subscriptions _subscriptions;
  std::function<void(bool)> _action;
  IInputSystem* _input = nullptr;
  bool _waitInput = false;
};

}  // namespace game
