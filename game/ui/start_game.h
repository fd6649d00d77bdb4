#pragma once
// StartGame: the menu's two ways into a run. Start clears the progress and
// loads the scenes asset's start scene behind the start animation; Continue,
// offered while the saved run can be continued, loads the progress and the
// scene stored in the run record. Only the first accepted call does anything.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

class StartGame {
public:
  using Inject = engine::di::Ctor<SceneTransfer&, ScenesData&, SoundsData&,
                                  engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject>, GameProgress&, GameState&,
                                  IAnimatable*, IAnimatable*>;
  StartGame(SceneTransfer& sceneTransfer, ScenesData& scenesData, SoundsData& soundsData, SoundsPlayer& soundPlayer,
            GameProgress& gameProgress, GameState& gameState, IAnimatable* startAnimation, IAnimatable* continueAnimation);

  void Start();
  void Continue();

  // After the run was cleared, before the scene load.
  engine::Event<> OnStart;
  // After the run was loaded, before the scene load.
  engine::Event<> OnContinue;

private:
  void FadeMusicOut();

  SceneTransfer& _sceneTransfer;
  ScenesData& _scenesData;
  SoundsData& _soundsData;
  SoundsPlayer& _soundPlayer;
  GameProgress& _gameProgress;
  GameState& _gameState;
  IAnimatable* _startAnimation;
  IAnimatable* _continueAnimation;
  bool _isStarted = false;
};

// The main menu's buttons call these.
class MenuActions : public engine::Component {
public:
  void Construct(StartGame& startGame) { _startGame = &startGame; }
  void NewGame() { _startGame->Start(); }
  void ContinueGame() { _startGame->Continue(); }

  template <class V>
  void Fields(V&) {}

private:
  StartGame* _startGame = nullptr;
};

}  // namespace game
