/*
 * Decides which page is current and announces it through OnStateChanged. Pause input, game over
 * and a granted life all end in ChangePage, the one place that stores the page.
 */
#include "game/base/ui/ui_page_changer.h"

namespace game {

void UIPageChanger::Construct(IInputSystem& input, IContinuousStatus& continuousControl, IExitScene* exitScene,
                              IGameEnd* gameEnd, PlatformSettings* platform) {
  _input = &input;
  _continuousControl = &continuousControl;
  _exitScene = exitScene;
  _gameEnd = gameEnd;
  _platform = platform;
  // Covers a component enabled before injection; SubscribePause skips the work when a token is
  // already held.
  if (IsActiveAndEnabled()) SubscribePause();
  if (_exitScene) {
    _exitScene->Add(this, kFirstExitPriority);
    _exitScene->Add(this, kSecondExitPriority);
  }
  _gameEndSubscriptions.UnsubscribeAll();
  if (_gameEnd) {
    using Handler = EventSubscription<engine::Event<>>;
    _gameEndSubscriptions.Add(std::make_shared<Handler>(_gameEnd->OnGameEnd(), [this] { ShowGameOver(); }))
        .Add(std::make_shared<Handler>(_gameEnd->OnLifeAdded(), [this] { HideGameOver(); }));
  }
}

void UIPageChanger::ChangePage(GamePageType page) {
  if (page == GamePageType::Game && _exitScene && _exitScene->IsEnding()) return;
  _current = page;
  OnStateChanged.Raise(page);
}

void UIPageChanger::PauseRequest() {
  // The pause page is tested first, so a running interaction gets Back only from other pages. With
  // no interaction running, the settings, hints and rate pages ignore the request.
  if (_current == GamePageType::Pause) {
    if (!_gameOverShown) ChangePage(GamePageType::Game);
  } else if (_continuousControl && _continuousControl->IsContinuous()) {
    _continuousControl->Back();
  } else if (_current == GamePageType::Game) {
    ChangePage(GamePageType::Pause);
  }
}

void UIPageChanger::ShowGameOver() {
  // Set before the page changes, so a pause request made by a listener cannot close the game-over
  // page.
  _gameOverShown = true;
  // The extra-life view needs a mobile platform and a life that can be added; without platform
  // settings the default view is shown.
  const bool addLife = _platform && _platform->IsMobile() && _gameEnd->CanAddLife();
  if (_gameOver) _gameOver->SetActive(addLife ? GameOverType::AddLife : GameOverType::Default);
  ChangePage(GamePageType::Pause);
}

void UIPageChanger::HideGameOver() {
  _gameOverShown = false;
  if (_gameOver) _gameOver->Disable();
  ChangePage(GamePageType::Game);
}

engine::Task<> UIPageChanger::EndGame(EndGameType) {
  if (_blackScreen) _blackScreen->SetActive(true);
  return engine::Task<>::CompletedTask();
}

}  // namespace game
