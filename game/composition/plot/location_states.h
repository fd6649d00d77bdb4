/*
 * Gives each location its own enum type, so the plot templates are instantiated per location and
 * cannot mix their states.
 */
#pragma once
// The story states of each location, stored as integers.
#include "engine/core/enum_names.h"

namespace game {

// Stored numbers must keep their meaning: renumbering would turn a stored 1 into another state.
enum class FarmState { Start = 0, OpenGates = 1, ReturnLocation = 2 };
ENGINE_ENUM(FarmState, Start, OpenGates, ReturnLocation)

enum class LairState { Start = 0, Preparation = 1, Final = 2 };
ENGINE_ENUM(LairState, Start, Preparation, Final)

enum class TreehouseState { Start = 0, Preparation = 1, Final = 2 };
ENGINE_ENUM(TreehouseState, Start, Preparation, Final)

enum class SchoolState { Start = 0 };
ENGINE_ENUM(SchoolState, Start)

enum class SawmillState { Start = 0 };
ENGINE_ENUM(SawmillState, Start)

}  // namespace game
