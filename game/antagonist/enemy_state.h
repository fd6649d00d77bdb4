/*
 * Numbers the states explicitly and lists them again for ENGINE_ENUM, so a new state must be added
 * in both places.
 */
#pragma once
// The antagonist's behaviour states.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace game {

enum class EnemyState : std::int32_t {
  LookAround = 0,
  Chase = 1,
  MoveToPoint = 2,
  CatchPlayer = 3,
  Disabled = 4,
  Stun = 5,
  Linking = 6
};
ENGINE_ENUM(EnemyState, LookAround, Chase, MoveToPoint, CatchPlayer, Disabled, Stun, Linking)

}  // namespace game
