#pragma once
// Paired subscribe and unsubscribe: a subscription object adds its handler when
// made and removes it in Unsubscribe; Subscriptions holds a list of them.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/serialized_event.h"
#include "game/base/contracts/scene_event.h"

namespace game {

class ISubscription {
public:
  virtual ~ISubscription() = default;
  virtual void Unsubscribe() = 0;
};

using SubscriptionPtr = std::shared_ptr<ISubscription>;

class Subscriptions : public ISubscription {
public:
  Subscriptions() = default;
  explicit Subscriptions(std::vector<SubscriptionPtr> subscriptions) : _subscriptions(std::move(subscriptions)) {}
  explicit Subscriptions(std::initializer_list<std::vector<SubscriptionPtr>> lists) {
    for (const auto& list : lists) Add(list);
  }

  Subscriptions& Add(SubscriptionPtr subscription) {
    _subscriptions.push_back(std::move(subscription));
    return *this;
  }
  Subscriptions& Add(const std::vector<SubscriptionPtr>& list) {
    _subscriptions.insert(_subscriptions.end(), list.begin(), list.end());
    return *this;
  }
  // Unsubscribes every entry in list order, then empties the list.
  void UnsubscribeAll() {
    auto list = std::move(_subscriptions);
    _subscriptions.clear();
    for (auto& s : list) s->Unsubscribe();
  }
  void Unsubscribe() override { UnsubscribeAll(); }
  std::size_t Count() const { return _subscriptions.size(); }

private:
  std::vector<SubscriptionPtr> _subscriptions;
};

// A subscription to an engine event or a serialized (content-configured) event.
template <class Source, class... Args>
class EventSubscription : public ISubscription {
public:
  EventSubscription(Source& source, std::function<void(Args...)> handler) : _source(&source) {
    if constexpr (requires { source.AddListener(handler); })
      _token = source.AddListener(std::move(handler));
    else
      _token = source.Subscribe(std::move(handler));
  }
  void Unsubscribe() override {
    if (!_source) return;
    if constexpr (requires(Source& s) { s.RemoveListener(_token); })
      _source->RemoveListener(_token);
    else
      _source->Unsubscribe(_token);
    _source = nullptr;
  }

private:
  Source* _source;
  engine::EventToken _token;
};

// Raises `to` with the same arguments whenever `from` is raised, until unsubscribed.
template <class... Args>
SubscriptionPtr Relay(engine::Event<Args...>& from, engine::Event<Args...>& to) {
  return std::make_shared<EventSubscription<engine::Event<Args...>, Args...>>(
      from, [&to](Args... args) { to.Raise(std::forward<Args>(args)...); });
}

// A toggle's value-changed event.
using ToggleEventSubscription = EventSubscription<engine::SerializedEvent<bool>, bool>;
// An editor-configured event without arguments (button clicks and the like).
using SerializedEventSubscription = EventSubscription<engine::SerializedEvent<>>;
// An editor-configured event with one argument.
template <class T>
using SerializedEventSubscriptionOf = EventSubscription<engine::SerializedEvent<T>, T>;

// IEnvironmentDisposable.OnDisposed.
class EnvironmentDisposableSubscribtion : public ISubscription {
public:
  EnvironmentDisposableSubscribtion(IEnvironmentDisposable& source, std::function<void()> handler)
      : _inner(source.OnDisposed(), std::move(handler)) {}
  void Unsubscribe() override { _inner.Unsubscribe(); }

private:
  EventSubscription<engine::Event<>> _inner;
};

}  // namespace game

namespace game {

// A subscription of `handler` to an engine event.
template <class... Args, class F>
SubscriptionPtr Subscribe(engine::Event<Args...>& event, F&& handler) {
  return std::make_shared<EventSubscription<engine::Event<Args...>, Args...>>(
      event, std::function<void(Args...)>(std::forward<F>(handler)));
}

}  // namespace game
