/*
 * Decides what happens after a catch and after each click on the game-over view. PlayerCatch
 * either abducts at once or sets GameEnded and announces the end. From then on the clicks relayed
 * by the switcher lead out: each way clears GameEnded, then changes the scene or abducts the
 * player. The extra life takes a detour through the ad presenter and comes back through
 * AllLifeReward.
 */
#include "game/core/end/end_game_variants.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

using Handler = EventSubscription<engine::Event<>>;

// _self owns only a pointer to this object, not the object itself. Rewards get weak copies of it,
// so its lifetime tells them whether the service can still be called.
EndGameVariants::EndGameVariants(IPlayerAbduction& abduction, ExitScene& exitScene, ICatchPlayer& catchPlayer,
                                 GameState& gameState, GameOverSwitcher& gameOver, Confirmation& confirmation,
                                 AdsVisualizer& adsVisualizer, GameProgress& gameProgress)
    : _abduction(abduction), _exitScene(exitScene), _catchPlayer(catchPlayer), _gameState(gameState),
      _gameOver(gameOver), _confirmation(confirmation), _adsVisualizer(adsVisualizer), _gameProgress(gameProgress),
      _self(std::make_shared<EndGameVariants*>(this)) {
  _subscriptions.Add(std::make_shared<Handler>(_catchPlayer.OnCatchAnimationEnd(), [this] { PlayerCatch(); }))
      .Add(std::make_shared<Handler>(_gameOver.OnMenuClick, [this] { EndGame(); }))
      .Add(std::make_shared<Handler>(_gameOver.OnRestartClick, [this] { Restart(); }))
      .Add(std::make_shared<Handler>(_gameOver.OnAddLifeClick, [this] { AddLifeClicked(); }));
}

void EndGameVariants::Dispose() {
  _subscriptions.UnsubscribeAll();
  // From here on lock() in a pending reward gives null, so a late video cannot call into a
  // disposed service.
  _self.reset();
}

void EndGameVariants::PlayerCatch() {
  // The run record has already taken the catch's life.
  if (_gameState.Lifes() > 0) {
    _abduction.Abduct();
    return;
  }
  // Set before the event is raised, so that a listener asking IsGameEnded already gets true.
  GameEnded = true;
  _onGameEnd.Raise();
  if (_gameState.CanAddLife())
    _gameState.Save();  // no lives left in the record; the other run files stay for the extra life
  else
    _gameProgress.Clear();
}

void EndGameVariants::EndGame() {
  _confirmation.gameObject().SetActive(true);
  // The views are hidden while the question is open, so no second choice can be clicked behind it.
  _gameOver.Disable();
  _confirmation.TryConfirm([this](bool confirmed) { EndGameResult(confirmed); });
}

void EndGameVariants::EndGameResult(bool confirmed) {
  _confirmation.gameObject().SetActive(false);
  if (confirmed) {
    GameEnded = false;
    _exitScene.EndGame().Forget();
  } else {
    // Disable leaves the remembered type alone, so declining brings back the same view; GameEnded
    // stays true.
    _gameOver.SetActive(_gameOver.Type());
  }
}

void EndGameVariants::Restart() {
  GameEnded = false;
  _exitScene.RestartGame().Forget();
}

// The click itself grants nothing: AddLife runs only when the reward is reported.
void EndGameVariants::AddLifeClicked() { _adsVisualizer.PlayRewarded(std::make_shared<AllLifeReward>(_self)); }

// This changes no life count itself; OnLifeAdded tells its listeners before the abduction starts.
void EndGameVariants::AddLife() {
  GameEnded = false;
  _onLifeAdded.Raise();
  _abduction.Abduct();
}

void EndGameVariants::AllLifeReward::GetReward() {
  auto variants = _endGamevariants.lock();
  if (!variants) {
    engine::Log::Error("Add life reward came after the scene ended; nothing is granted");
    return;
  }
  engine::Log::Info("Add life reward");
  (*variants)->AddLife();
}

}  // namespace game
