/*
 * Carries the poses of a scene's movable objects from one visit to the next by way of the run's
 * tracking. Initialize reads them back and Save, hooked to game scene loading by the constructor,
 * writes them.
 */
#include "game/world/scene_state/scene_transportables.h"

namespace game {

SceneTransportables::SceneTransportables(TransportableTracking& tracking, SceneTransfer& sceneTransfer,
                                         std::vector<TransportableEntity*> entities, GameEnder& gameEnder)
    : _tracking(tracking), _sceneTransfer(sceneTransfer), _entities(std::move(entities)), _gameEnder(gameEnder) {
  _loadingToken = _sceneTransfer.OnGameSceneLoading.Subscribe([this] { Save(); });
  _restartToken = _gameEnder.OnRestart.Subscribe([this] { Dispose(); });
}

void SceneTransportables::Initialize() {
  for (TransportableEntity* entity : _entities) {
    EntityPosition position;
    // An entity with no tracked position is left where the scene put it.
    if (_tracking.TryGetPosition(entity->Id(), position))
      entity->SetPosition(position.Position.Position, position.Position.Rotation);
  }
}

void SceneTransportables::Save() {
  for (TransportableEntity* entity : _entities) _tracking.SetPosition(entity->GetPosition());
}

void SceneTransportables::Dispose() {
  // A restart and the object's own disposal can both arrive here; the second call does nothing.
  if (_disposed) return;
  _disposed = true;
  _sceneTransfer.OnGameSceneLoading.Unsubscribe(_loadingToken);
  _gameEnder.OnRestart.Unsubscribe(_restartToken);
}

}  // namespace game
