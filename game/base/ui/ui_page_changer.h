#pragma once
// The in-game page changer: the pages of a game scene (game, pause, settings,
// hints, rate). OnStateChanged is raised when the page changes. The "Pause"
// button opens the pause page from the game page, or gives Back to a running
// modal interaction instead; on the pause page it returns to the game.
// Stand-in until the in-game pages are built: no page views or transitions.
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/input_system.h"

namespace game {

enum class GamePageType { Game = 0, Pause = 1, Settings = 2, Hints = 3, Rate = 4 };
ENGINE_ENUM(GamePageType, Game, Pause, Settings, Hints, Rate)

class UIPageChanger : public engine::Component {
public:
  void Construct(IInputSystem& input, IContinuousStatus& continuousControl) {
    _input = &input;
    _continuousControl = &continuousControl;
    if (IsActiveAndEnabled()) SubscribePause();
  }

  GamePageType CurrentPage() const { return _current; }
  void ChangePage(GamePageType page) {
    _current = page;
    OnStateChanged.Raise(page);
  }

  // The "Pause" button.
  void PauseRequest() {
    if (_current == GamePageType::Pause)
      ChangePage(GamePageType::Game);
    else if (_continuousControl && _continuousControl->IsContinuous())
      _continuousControl->Back();
    else if (_current == GamePageType::Game)
      ChangePage(GamePageType::Pause);
  }

  engine::Event<GamePageType> OnStateChanged;

  template <class V>
  void Fields(V&) {}

protected:
  void OnEnable() override { SubscribePause(); }
  void OnDisable() override {
    if (_input && _pauseToken) _input->OnPause().Unsubscribe(_pauseToken);
    _pauseToken = {};
  }

private:
  void SubscribePause() {
    if (_input && !_pauseToken) _pauseToken = _input->OnPause().Subscribe([this] { PauseRequest(); });
  }

  GamePageType _current = GamePageType::Game;
  IInputSystem* _input = nullptr;
  IContinuousStatus* _continuousControl = nullptr;
  engine::EventToken _pauseToken;
};

}  // namespace game
