#pragma once
// Paired subscribe and unsubscribe: a subscription object adds its handler when
// made and removes it in Unsubscribe; Subscriptions holds a list of them.
#include <functional>
#include <memory>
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
  explicit Subscriptions(std::vector<SubscriptionPtr> subscriptions) : subscriptions_(std::move(subscriptions)) {}
  explicit Subscriptions(std::initializer_list<std::vector<SubscriptionPtr>> lists) {
    for (const auto& list : lists) Add(list);
  }

  Subscriptions& Add(SubscriptionPtr subscription) {
    subscriptions_.push_back(std::move(subscription));
    return *this;
  }
  Subscriptions& Add(const std::vector<SubscriptionPtr>& list) {
    subscriptions_.insert(subscriptions_.end(), list.begin(), list.end());
    return *this;
  }
  // Unsubscribes every entry in list order, then empties the list.
  void UnsubscribeAll() {
    auto list = std::move(subscriptions_);
    subscriptions_.clear();
    for (auto& s : list) s->Unsubscribe();
  }
  void Unsubscribe() override { UnsubscribeAll(); }
  std::size_t Count() const { return subscriptions_.size(); }

private:
  std::vector<SubscriptionPtr> subscriptions_;
};

// A subscription to an engine event or a serialized (content-configured) event.
template <class Source, class... Args>
class EventSubscription : public ISubscription {
public:
  EventSubscription(Source& source, std::function<void(Args...)> handler) : source_(&source) {
    if constexpr (requires { source.AddListener(handler); })
      token_ = source.AddListener(std::move(handler));
    else
      token_ = source.Subscribe(std::move(handler));
  }
  void Unsubscribe() override {
    if (!source_) return;
    if constexpr (requires(Source& s) { s.RemoveListener(token_); })
      source_->RemoveListener(token_);
    else
      source_->Unsubscribe(token_);
    source_ = nullptr;
  }

private:
  Source* source_;
  engine::EventToken token_;
};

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
      : inner_(source.OnDisposed(), std::move(handler)) {}
  void Unsubscribe() override { inner_.Unsubscribe(); }

private:
  EventSubscription<engine::Event<>> inner_;
};

}  // namespace game
