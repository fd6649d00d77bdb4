#pragma once
// EndGameVariants: what follows the catch's cut-scene. With lives left the
// player is abducted; with none the game-over view comes up, from which the
// player goes to the menu after a confirmation, restarts, or gets an extra
// life for a rewarded video. The run's files survive the game over only while
// an extra life can still be added.
#include <memory>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/game_over.h"
#include "game/base/ui/confirmation.h"
#include "game/core/end/game_over_switcher.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/end/ads_visualizer.h"
#include "game/core/end/exit_scene.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/publisher/rewarding.h"

namespace game {

class EndGameVariants : public IGameEnd, public IGameOver, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IGameEnd, IGameOver>;
  // The extra life's reward. It holds the service weakly: a reward reported
  // after the scene's services are gone is logged and grants nothing.
  class AllLifeReward : public IRewarding {
  public:
    explicit AllLifeReward(std::weak_ptr<EndGameVariants*> endGamevariants)
        : _endGamevariants(std::move(endGamevariants)) {}
    void GetReward() override;

  private:
    std::weak_ptr<EndGameVariants*> _endGamevariants;
  };

  using Inject = engine::di::Ctor<IPlayerAbduction&, ExitScene&, ICatchPlayer&, GameState&, GameOverSwitcher&,
                                  Confirmation&, AdsVisualizer&, GameProgress&>;
  EndGameVariants(IPlayerAbduction& abduction, ExitScene& exitScene, ICatchPlayer& catchPlayer, GameState& gameState,
                  GameOverSwitcher& gameOver, Confirmation& confirmation, AdsVisualizer& adsVisualizer,
                  GameProgress& gameProgress);
  void Dispose() override;

  // The game-over view is up and no way out has been chosen yet.
  bool GameEnded = false;
  // Grants the extra life and abducts the player.
  void AddLife();

  engine::Event<>& OnGameEnd() override { return _onGameEnd; }
  engine::Event<>& OnLifeAdded() override { return _onLifeAdded; }
  bool CanAddLife() const override { return _gameState.CanAddLife(); }
  bool IsGameEnded() const override { return GameEnded; }

private:
  void PlayerCatch();
  void EndGame();
  void EndGameResult(bool confirmed);
  void Restart();
  void AddLifeClicked();

  IPlayerAbduction& _abduction;
  ExitScene& _exitScene;
  ICatchPlayer& _catchPlayer;
  GameState& _gameState;
  GameOverSwitcher& _gameOver;
  Confirmation& _confirmation;
  AdsVisualizer& _adsVisualizer;
  GameProgress& _gameProgress;
  engine::Event<> _onGameEnd, _onLifeAdded;
  std::shared_ptr<EndGameVariants*> _self;
  Subscriptions _subscriptions;
};

}  // namespace game
