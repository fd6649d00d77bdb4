#pragma once
// The in-game page changer: the pages of a game scene (game, pause, settings,
// hints, rate). OnStateChanged is raised when the page changes.
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

enum class GamePageType { Game = 0, Pause = 1, Settings = 2, Hints = 3, Rate = 4 };
ENGINE_ENUM(GamePageType, Game, Pause, Settings, Hints, Rate)

class UIPageChanger : public engine::Component {
public:
  GamePageType CurrentPage() const { return _current; }
  void ChangePage(GamePageType page) {
    _current = page;
    OnStateChanged.Raise(page);
  }

  engine::Event<GamePageType> OnStateChanged;

  template <class V>
  void Fields(V&) {}

private:
  GamePageType _current = GamePageType::Game;
};

}  // namespace game
