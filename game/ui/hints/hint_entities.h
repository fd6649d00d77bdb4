#pragma once
// Hint entities: scene components that turn game events into completion
// reports (OnComplete, with the interactable whose id names the hint done).
// Each listens to its source only while enabled. The scene registers them
// (bound under IHintEntity); HintEntitysHandler gathers their reports and
// HintsUpdate hands them, and the item tracker's moves, to HintsSystem.
//
//   CollectingHintEntity: an item put into its holder (a storage point or the
//     items table) reports that item.
//   BikeHintEntity: the repaired bike reports itself.
//   DisposableHintEntity: the used one-shot interaction reports itself.
//   DrivingHintEntity: a finished ride reports `_interactable`.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/progress/items_tracking.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/interactable_collecting.h"
#include "game/ui/hints/hints_system.h"
#include "game/world/targets/broken_bike.h"

namespace game {

class IHintEntity {
public:
  virtual ~IHintEntity() = default;
  virtual engine::Event<IInteractable&>& OnComplete() = 0;
};

// The base of the entities: listens while enabled.
class HintEntity : public engine::Component, public IHintEntity {
public:
  using Interfaces = engine::di::Interfaces<IHintEntity>;
  engine::Event<IInteractable&>& OnComplete() override { return _onComplete; }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }
  // The subscription to the source; none when the source is missing (logged).
  virtual SubscriptionPtr Listen() = 0;
  void Complete(IInteractable& interactable) { _onComplete.Raise(interactable); }

private:
  engine::Event<IInteractable&> _onComplete;
  Subscriptions _subscriptions;
};

class CollectingHintEntity : public HintEntity {
public:
  template <class V>
  void Fields(V& v) {
    v("_collectable", _collectable);
  }

protected:
  SubscriptionPtr Listen() override;

private:
  engine::Ref<IInteractableCollecting> _collectable;
};

class BikeHintEntity : public HintEntity {
public:
  template <class V>
  void Fields(V& v) {
    v("_bike", _bike);
  }

protected:
  SubscriptionPtr Listen() override;

private:
  engine::Ref<BrokenBike> _bike;
};

class DisposableHintEntity : public HintEntity {
public:
  template <class V>
  void Fields(V& v) {
    v("_entity", _entity);
  }

protected:
  SubscriptionPtr Listen() override;

private:
  engine::Ref<DisposeInteraction> _entity;
};

class DrivingHintEntity : public HintEntity {
public:
  IInteractable* Interactable() const { return _interactable.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_driving", _driving);
    v("_interactable", _interactable);
  }

protected:
  SubscriptionPtr Listen() override;

private:
  engine::Ref<IDriving> _driving;
  engine::Ref<IInteractable> _interactable;
};

// A handler on an entity's OnComplete, removed by Unsubscribe.
class HintEntitySubscribtion : public ISubscription {
public:
  HintEntitySubscribtion(IHintEntity& entity, std::function<void(IInteractable&)> handler)
      : _inner(entity.OnComplete(), std::move(handler)) {}
  void Unsubscribe() override { _inner.Unsubscribe(); }

private:
  EventSubscription<engine::Event<IInteractable&>, IInteractable&> _inner;
};

// Every report of the scene's hint entities, as one event.
class HintEntitysHandler : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<IHintEntity*>>;
  explicit HintEntitysHandler(std::vector<IHintEntity*> entitys);

  engine::Event<IInteractable&> OnComplete;

  void CheckInteractable(IInteractable& interactable) { OnComplete.Raise(interactable); }
  void Dispose() override { subscriptions.UnsubscribeAll(); }

private:
  std::vector<IHintEntity*> _entitys;
  Subscriptions subscriptions;
};

// Feeds the scene's completion reports and the tracker's item moves to HintsSystem.
class HintsUpdate : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<HintsSystem&, ItemsTracking&, HintEntitysHandler&>;
  HintsUpdate(HintsSystem& hintsSystem, ItemsTracking& tracking, HintEntitysHandler& hintEntitysHandler);
  void Dispose() override;

private:
  void Complete(IInteractable& interactable);
  void UpdateScenes(const TrackChangedEventAgs& args);

  HintsSystem& _hintsSystem;
  ItemsTracking& _tracking;
  HintEntitysHandler& _hintEntitysHandler;
  engine::EventToken _completeToken;
  engine::EventToken _itemsToken;
};

}  // namespace game
