#pragma once
// Widget listeners as subscription handles for a Subscriptions list: each adds its
// listener at once and removes it when unsubscribed. Views add them when enabled
// and release them all when disabled.
//
//   ButtonExtension::OnClick(button, listener): the button's click.
//   ButtonExtension::OnValueChanged(toggle, listener): the toggle's value change.
//   SerializedEventExtension::Subscribe(event, listener): any widget event, with
//   no argument or with one.
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/serialized_event.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/base/utils/subscriptions.h"

namespace game {

struct ButtonExtension {
  static SubscriptionPtr OnClick(engine::ui::Button& button, std::function<void()> listener) {
    return std::make_shared<SerializedEventSubscription>(button.onClick, std::move(listener));
  }
  static SubscriptionPtr OnValueChanged(engine::ui::Toggle& toggle, std::function<void(bool)> listener) {
    return std::make_shared<ToggleEventSubscription>(toggle.onValueChanged, std::move(listener));
  }
};

struct SerializedEventExtension {
  static SubscriptionPtr Subscribe(engine::SerializedEvent<>& event, std::function<void()> listener) {
    return std::make_shared<SerializedEventSubscription>(event, std::move(listener));
  }
  template <class T>
  static SubscriptionPtr Subscribe(engine::SerializedEvent<T>& event, std::function<void(T)> listener) {
    return std::make_shared<SerializedEventSubscriptionOf<T>>(event, std::move(listener));
  }
};

}  // namespace game
