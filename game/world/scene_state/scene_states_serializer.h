#pragma once
// SceneStatesSerializer<T>: the capture of one kind of saved object state
// (openables, one-shot objects, collectables) of a game scene. It lists every
// ISerializeState<T> the scene binds, and stores their states in the run's
// collector (by id, as member names) when the scene is left for a game scene
// and when the player is abducted inside it. A restart detaches it, so the
// leaving scene's states do not enter the new run; so does its disposal.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/state_collector.h"
#include "game/core/end/game_ender.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/scene_state/object_states.h"

namespace game {

template <class T>
class SceneStatesSerializer : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<SceneTransfer&, IPlayerAbduction&, GameEnder&, IStateCollector&,
                                  std::vector<ISerializeState<T>*>>;
  SceneStatesSerializer(SceneTransfer& sceneTransfer, IPlayerAbduction& playerAbduction, GameEnder& gameEnder,
                        IStateCollector& serializer, std::vector<ISerializeState<T>*> statables)
      : _sceneTransfer(sceneTransfer), _playerAbduction(playerAbduction), _gameEnder(gameEnder),
        _serializer(serializer), _statables(std::move(statables)) {
    _sceneLoadingToken = _sceneTransfer.OnGameSceneLoading.Subscribe([this] { Save(); });
    _abductionToken = _playerAbduction.OnAbductedInCurrentScene().Subscribe([this](AbductionType) { Save(); });
    _restartToken = _gameEnder.OnRestart.Subscribe([this] { Dispose(); });
  }

  void Save() {
    engine::Log::Info("Save state");
    for (ISerializeState<T>* statable : _statables)
      _serializer.AddData(StateData{statable->Id(), engine::EnumName(statable->GetEnumState())});
  }

  // The stored state of an id; false and the first member when there is none.
  // A text that names no member (a damaged file) is logged and counts as none.
  bool TryGetData(const std::string& id, T& state) const {
    state = T{};
    game::StateData data;
    if (!_serializer.TryGetData(id, data)) return false;
    std::optional<T> parsed = engine::EnumParse<T>(data.State);
    if (!parsed) {
      engine::Log::Error("The saved state \"" + data.State + "\" of " + id + " is no " +
                         std::string(engine::TypeName<T>()));
      return false;
    }
    state = *parsed;
    return true;
  }

  const std::vector<ISerializeState<T>*>& GetStates() const { return _statables; }

  void Dispose() override {
    if (_disposed) return;
    _disposed = true;
    _sceneTransfer.OnGameSceneLoading.Unsubscribe(_sceneLoadingToken);
    _playerAbduction.OnAbductedInCurrentScene().Unsubscribe(_abductionToken);
    _gameEnder.OnRestart.Unsubscribe(_restartToken);
  }

private:
  SceneTransfer& _sceneTransfer;
  IPlayerAbduction& _playerAbduction;
  GameEnder& _gameEnder;
  IStateCollector& _serializer;
  std::vector<ISerializeState<T>*> _statables;
  engine::EventToken _sceneLoadingToken{}, _abductionToken{}, _restartToken{};
  bool _disposed = false;
};

}  // namespace game
