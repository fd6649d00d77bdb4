#pragma once
// The pages of a game scene as the services below the interface see them: which
// page is up, told on every change (the pause, the music).
#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace game {

enum class GamePageType { Game = 0, Pause = 1, Settings = 2, Hints = 3, Rate = 4 };
ENGINE_ENUM(GamePageType, Game, Pause, Settings, Hints, Rate)

class IPageChanger {
public:
  virtual ~IPageChanger() = default;
  // Raised with the new page on every page change.
  virtual engine::Event<GamePageType>& StateChanged() = 0;
};

}  // namespace game
