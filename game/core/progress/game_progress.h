#pragma once
// GameProgress: saves, loads and clears the run progress as one unit through
// its participants, every IProgressSerializer of the container in binding order.
// Made when the project starts: outside the menu it clears the run ("Loading
// not from menu"); in the menu it works out whether the saved run can be
// continued. A restart clears the run.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/end/game_ender.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

class GameProgress : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<IProgressSerializer*>, GameState&, SceneTransfer&, ScenesData&, GameEnder&>;
  GameProgress(std::vector<IProgressSerializer*> serializers, GameState& gameState, SceneTransfer& sceneTransfer,
               ScenesData& scenesData, GameEnder& gameEnder);

  // Every participant writes its file; OnSaving is raised only when all were written.
  void Save();
  // Every participant reads its file; the first that fails clears the whole run.
  void Load();
  void Clear();
  // Whether the saved run has lives left.
  void CheckContinue();
  void Dispose() override;

  bool CanContinue = false;
  bool SavesExsits() const { return _savesExsits; }

  engine::Event<> OnSaving;

private:
  std::vector<IProgressSerializer*> _serializers;
  GameState& _gameState;
  GameEnder& _gameEnder;
  bool _savesExsits = false;
  engine::EventToken _restartToken;
};

}  // namespace game
