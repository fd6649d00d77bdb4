#pragma once
// The player's choices and the platform kinds, stored as integers in save
// files and as member names in preferences.
#include "engine/core/enum_names.h"

namespace game {

enum class Difficulty { Ghost = 0, Low = 1, Medium = 2, Hard = 3 };
ENGINE_ENUM(Difficulty, Ghost, Low, Medium, Hard)

enum class GraphicsLevel { Low = 0, Medium = 1, High = 2 };
ENGINE_ENUM(GraphicsLevel, Low, Medium, High)

// Bit flags: a mask names the platforms something is available on.
enum class Platforms { Mobile = 1, PC = 2, Console = 4 };
ENGINE_ENUM(Platforms, Mobile, PC, Console)

constexpr Platforms operator|(Platforms a, Platforms b) {
  return static_cast<Platforms>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Overlaps(Platforms a, Platforms b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

}  // namespace game
