#pragma once
#include "engine/core/enum_names.h"

namespace game {

// How much of the player is locked: movement (and the head-bob), interaction,
// or both (which also hides the held item and sets Player.Locked).
enum class PlayerLock { Unlock = 0, LockMovement = 1, LockInteraction = 2, LockFull = 3 };
ENGINE_ENUM(PlayerLock, Unlock, LockMovement, LockInteraction, LockFull)

}  // namespace game
