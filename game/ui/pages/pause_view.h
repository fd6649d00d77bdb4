#pragma once
// PauseView: the pause menu's two buttons as events (to the menu, continue),
// raised while the view is enabled. The page changer's own buttons do the
// work; nothing listens to these yet. PauseEvent is the record such a request
// would carry; it has no fields.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/utils/subscriptions.h"

namespace game {

struct PauseEvent {
  template <class V>
  void Fields(V&) {}
};

class PauseView : public engine::Component {
public:
  engine::Event<> OnMenuClicked;
  engine::Event<> OnContinueClicked;

  template <class V>
  void Fields(V& v) {
    v("_menu", _menu);
    v("_continue", _continue);
  }

protected:
  void OnEnable() override {
    if (_subscriptions.Count() > 0) return;
    if (_menu)
      _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_menu->onClick, [this] { OnMenuClicked.Raise(); }));
    if (_continue)
      _subscriptions.Add(
          std::make_shared<SerializedEventSubscription>(_continue->onClick, [this] { OnContinueClicked.Raise(); }));
  }
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _menu;
  engine::Ref<engine::ui::Button> _continue;
  Subscriptions _subscriptions;
};

}  // namespace game
