/*
 * Turns game events into completed hints. An enabled entity subscribes to its source through
 * Listen, and the source's event reaches Complete; HintEntitysHandler merges these reports into
 * one event. HintsUpdate takes that event and completes the hint whose id equals the
 * interactable's data id, while item moves go straight from the tracker to HintsSystem.
 */
#include "game/ui/hints/hint_entities.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/world/item.h"

namespace game {

void HintEntity::OnEnable() {
  if (SubscriptionPtr subscription = Listen()) _subscriptions.Add(std::move(subscription));
  else engine::Log::Error(gameObject().Path() + ": the hint entity has no source to listen to");
}

SubscriptionPtr CollectingHintEntity::Listen() {
  IInteractableCollecting* collectable = _collectable.Get();
  if (!collectable) return nullptr;
  return Subscribe(collectable->OnPickup(), [this](Item& item) { Complete(item); });
}

SubscriptionPtr BikeHintEntity::Listen() {
  BrokenBike* bike = _bike.Get();
  if (!bike) return nullptr;
  return Subscribe(bike->OnRepair, [this, bike] { Complete(*bike); });
}

SubscriptionPtr DisposableHintEntity::Listen() {
  DisposeInteraction* entity = _entity.Get();
  if (!entity) return nullptr;
  return Subscribe(entity->OnDisposed(), [this, entity] { Complete(*entity); });
}

SubscriptionPtr DrivingHintEntity::Listen() {
  IDriving* driving = _driving.Get();
  // Both references are needed: the ride supplies the event, the interactable supplies the id to
  // report.
  if (!driving || !_interactable) return nullptr;
  return Subscribe(driving->OnFinish(), [this] {
    // Resolved again when the ride ends, since the interactable may have gone after the
    // subscription was made; then nothing is reported.
    if (IInteractable* interactable = _interactable.Get()) Complete(*interactable);
  });
}

HintEntitysHandler::HintEntitysHandler(std::vector<IHintEntity*> entitys) : _entitys(std::move(entitys)) {
  for (IHintEntity* entity : _entitys)
    subscriptions.Add(std::make_shared<HintEntitySubscribtion>(
        *entity, [this](IInteractable& interactable) { CheckInteractable(interactable); }));
}

HintsUpdate::HintsUpdate(HintsSystem& hintsSystem, ItemsTracking& tracking, HintEntitysHandler& hintEntitysHandler)
    : _hintsSystem(hintsSystem), _tracking(tracking), _hintEntitysHandler(hintEntitysHandler) {
  _completeToken = _hintEntitysHandler.OnComplete.Subscribe([this](IInteractable& interactable) { Complete(interactable); });
  _itemsToken = _tracking.OnItemsChanged.Subscribe(
      [this](ItemsTracking&, const TrackChangedEventAgs& args) { UpdateScenes(args); });
}

void HintsUpdate::Dispose() {
  // Both handlers capture this object, so Dispose has to run while the handler and the tracker
  // still exist.
  _hintEntitysHandler.OnComplete.Unsubscribe(_completeToken);
  _tracking.OnItemsChanged.Unsubscribe(_itemsToken);
}

void HintsUpdate::Complete(IInteractable& interactable) {
  EntityData* data = interactable.Data();
  // Without data there is no id to match a hint with, so the report is dropped.
  if (!data) return;
  _hintsSystem.SetCompleted(data->Id());
}

void HintsUpdate::UpdateScenes(const TrackChangedEventAgs& args) { _hintsSystem.UpdateSceneFor(args.Ids); }

}  // namespace game
