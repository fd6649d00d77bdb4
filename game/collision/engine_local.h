#pragma once
// The collision package's application-wide state (the active manager, the pool
// groups, the static events) lives with the running engine: EngineLocal<T>().
#include "engine/runtime/engine_local.h"

namespace game {

using engine::EngineLocal;

}  // namespace game
