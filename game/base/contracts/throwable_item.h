#pragma once
// ThrowableItem: marks an item that can be thrown; the antagonist's projectile
// trigger counts a hit only from an object that carries it.
#include "engine/scene/component.h"

namespace game {

class ThrowableItem : public engine::Component {
public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace game
