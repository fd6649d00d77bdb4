/*
 * Restores the scene's collectables and writes all their states back whenever one is collected.
 * Subscribing comes after restoring, so an event raised while the constructor loads cannot start a
 * save.
 */
#include "game/world/scene_collectables.h"

#include <string>

#include "engine/core/enum_names.h"

namespace game {

SceneCollectables::SceneCollectables(CollectableSerializer& serializer,
                                     SceneStatesSerializer<CollectableState>& sceneSerialize,
                                     std::vector<SerializeCollectable*> collectables)
    : _serializer(serializer), _sceneSerialize(sceneSerialize), _collectables(std::move(collectables)) {
  LoadFromMemory();
  for (SerializeCollectable* collectable : _collectables)
    _tokens.push_back(collectable->OnCollect.Subscribe([this] { Collect(); }));
}

void SceneCollectables::LoadFromMemory() {
  for (SerializeCollectable* collectable : _collectables) {
    CollectableState state{};
    // Without a stored state the collectable is only initialized, as placed.
    if (_sceneSerialize.TryGetData(collectable->Id(), state)) collectable->MoveToState(state);
    collectable->Initialize();
  }
}

void SceneCollectables::Collect() {
  for (SerializeCollectable* collectable : _collectables)
    _serializer.AddData(StateData{collectable->Id(), std::string(engine::EnumName(collectable->GetEnumState()))});
  // A failed write is logged by the store; the scene goes on with the states it has.
  _serializer.Save();
  // The recount comes before the event, so OnCollect handlers read the new CollectedCount.
  _serializer.UpdateCounter();
  OnCollect.Raise();
}

void SceneCollectables::Dispose() {
  // Token i belongs to collectable i, as both lists were filled in one order. Clearing the tokens
  // makes a second call do nothing.
  for (std::size_t i = 0; i < _tokens.size(); ++i) _collectables[i]->OnCollect.Unsubscribe(_tokens[i]);
  _tokens.clear();
}

}  // namespace game
