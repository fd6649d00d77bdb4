#pragma once
// SceneTransportables: the movable objects of a game scene (every
// TransportableEntity the scene binds). Made eagerly; its Initialize puts each
// at its saved pose, and leaving the scene for a game scene saves their poses.
// An abduction saves none. A restart detaches it, as does its disposal.
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

class SceneTransportables : public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<TransportableTracking&, SceneTransfer&, std::vector<TransportableEntity*>, GameEnder&>;
  SceneTransportables(TransportableTracking& tracking, SceneTransfer& sceneTransfer,
                      std::vector<TransportableEntity*> entities, GameEnder& gameEnder);

  void Initialize() override;
  void Save();
  void Dispose() override;

private:
  TransportableTracking& _tracking;
  SceneTransfer& _sceneTransfer;
  std::vector<TransportableEntity*> _entities;
  GameEnder& _gameEnder;
  engine::EventToken _loadingToken{}, _restartToken{};
  bool _disposed = false;
};

}  // namespace game
