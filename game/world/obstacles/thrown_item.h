#pragma once
// What the obstacles that a throw knocks over count as a thrown item: any
// collider whose object carries a ThrowableItem, dropped or thrown alike.
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/world/throwable_item.h"

namespace game {

inline bool IsThrownItem(const engine::Collider& other) {
  return other.gameObject().GetComponent<ThrowableItem>() != nullptr;
}

}  // namespace game
