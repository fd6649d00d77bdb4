#pragma once
// UISelector<T>: an animation that shows a panel of clickable icons and reports
// which one was chosen (ISelector<T>). While enabled it hears its back button
// (OnReturn) and every icon's OnClick (Click). Click: an available icon calls
// OnAvailableSelect and raises OnSelect with Available; any other calls
// OnUnavailableSelect and raises OnSelect with Unavailable. The three hooks do
// nothing here. T is an IClickable<T&> icon (OnClick carrying itself, IsAvailable).
// Content fields: "_backButton", "_icons".
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/ui/button_extension.h"
#include "game/base/utils/subscriptions.h"
#include "game/presentation/animations/base_animation.h"
#include "game/ui/scene_icons.h"

namespace game {

template <class T>
class UISelector : public BaseAnimation, public ISelector<T> {
public:
  engine::Event<T&, SelectResult>& OnSelect() override { return _onSelect; }

  void Click(T& icon) {
    if (icon.IsAvailable()) {
      OnAvailableSelect(icon);
      _onSelect.Raise(icon, SelectResult::Available);
    } else {
      OnUnavailableSelect(icon);
      _onSelect.Raise(icon, SelectResult::Unavailable);
    }
  }

  template <class V>
  void Fields(V& v) {
    v("_backButton", _backButton);
    v("_icons", _icons);
  }

protected:
  virtual void OnAvailableSelect(T&) {}
  virtual void OnUnavailableSelect(T&) {}
  virtual void OnReturn() {}

  void Subscribe() override {
    if (engine::ui::Button* back = _backButton.Get())
      _subscriptions.Add(ButtonExtension::OnClick(*back, [this] { OnReturn(); }));
    for (const engine::Ref<T>& icon : _icons)
      if (T* i = icon.Get())
        _subscriptions.Add(std::make_shared<EventSubscription<engine::Event<T&>, T&>>(
            i->OnClick(), [this](T& clicked) { Click(clicked); }));
  }
  void Unsubscribe() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Event<T&, SelectResult> _onSelect;
  engine::Ref<engine::ui::Button> _backButton;
  std::vector<engine::Ref<T>> _icons;
  Subscriptions _subscriptions;
};

}  // namespace game
