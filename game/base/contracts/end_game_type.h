#pragma once
#include "engine/core/enum_names.h"

namespace game {

// How a scene ends; handed to every end-of-scene step.
enum class EndGameType { Travel = 0, Menu = 1, Restart = 2, Abduct = 3, EndGame = 4 };
ENGINE_ENUM(EndGameType, Travel, Menu, Restart, Abduct, EndGame)

}  // namespace game
