#pragma once
// The in-game page changer: the pages of a game scene (game, pause, settings,
// hints, rate). OnStateChanged is raised when the page changes. The "Pause"
// button opens the pause page from the game page, or gives Back to a running
// modal interaction instead; on the pause page it returns to the game.
// At a run's end it is an end-of-scene step twice (priorities 3 and 0), which
// shows the black screen; at a game over it shows the game-over views on the
// pause page and keeps them there until an extra life is granted; it never
// returns to the game page while the scene is ending.
// Stand-in until the in-game pages are built: no page views or transitions.
#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/input_system.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/game_over_switcher.h"
#include "game/base/utils/subscriptions.h"

namespace game {

enum class GamePageType { Game = 0, Pause = 1, Settings = 2, Hints = 3, Rate = 4 };
ENGINE_ENUM(GamePageType, Game, Pause, Settings, Hints, Rate)

class UIPageChanger : public engine::Component, public IEndGameAnimation {
public:
  static constexpr int kFirstExitPriority = 0;
  static constexpr int kSecondExitPriority = 3;

  // The end of the run's services are those of a game scene; without them
  // (tests of the pages alone) the page changer only changes pages.
  void Construct(IInputSystem& input, IContinuousStatus& continuousControl, IExitScene* exitScene = nullptr,
                 IGameEnd* gameEnd = nullptr, PlatformSettings* platform = nullptr);

  GamePageType CurrentPage() const { return _current; }
  // A return to the game page is refused while the scene is ending.
  void ChangePage(GamePageType page);

  // The "Pause" button; it leaves the pause page only while no game-over view is up.
  void PauseRequest();

  // Shows the black screen, for every ending.
  engine::Task<> EndGame(EndGameType type) override;

  engine::Event<GamePageType> OnStateChanged;

  template <class V>
  void Fields(V& v) {
    v("_gameOver", _gameOver);
    v("_blackScreen", _blackScreen);
  }

protected:
  void OnEnable() override { SubscribePause(); }
  void OnDisable() override {
    if (_input && _pauseToken) _input->OnPause().Unsubscribe(_pauseToken);
    _pauseToken = {};
  }
  void OnDestroy() override { _gameEndSubscriptions.UnsubscribeAll(); }

private:
  void SubscribePause() {
    if (_input && !_pauseToken) _pauseToken = _input->OnPause().Subscribe([this] { PauseRequest(); });
  }
  void ShowGameOver();
  void HideGameOver();

  GamePageType _current = GamePageType::Game;
  IInputSystem* _input = nullptr;
  IContinuousStatus* _continuousControl = nullptr;
  IExitScene* _exitScene = nullptr;
  IGameEnd* _gameEnd = nullptr;
  PlatformSettings* _platform = nullptr;
  engine::Ref<GameOverSwitcher> _gameOver;
  engine::Ref<engine::GameObject> _blackScreen;
  bool _gameOverShown = false;
  engine::EventToken _pauseToken;
  Subscriptions _gameEndSubscriptions;
};

}  // namespace game
