#pragma once
// SceneCollectables: the collectables of a game scene and the count over all
// runs. Made, it restores each wrapper's collectable from the collectables
// store (a stored state moves it; then the wrapper initializes it) and listens
// to every wrapper. A collection stores the states of all the scene's
// collectables, saves the store, recounts the collected ones over every scene
// and raises OnCollect. The store's file survives new games.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/core/progress/state_serializer.h"
#include "game/world/scene_state/scene_states_serializer.h"
#include "game/world/scene_state/serialize_state.h"

namespace game {

class SceneCollectables : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<CollectableSerializer&, SceneStatesSerializer<CollectableState>&,
                                  std::vector<SerializeCollectable*>>;
  SceneCollectables(CollectableSerializer& serializer, SceneStatesSerializer<CollectableState>& sceneSerialize,
                    std::vector<SerializeCollectable*> collectables);

  engine::Event<> OnCollect;

  void LoadFromMemory();
  void Collect();
  int CollectedCount() const { return _serializer.CollectedCount; }
  int MaxCount() const { return _serializer.MaxCount(); }
  void Dispose() override;

private:
  CollectableSerializer& _serializer;
  SceneStatesSerializer<CollectableState>& _sceneSerialize;
  std::vector<SerializeCollectable*> _collectables;
  std::vector<engine::EventToken> _tokens;
};

}  // namespace game
