#pragma once
// The root component of the player's object template: the parts the player's
// services are made from. Here the body is the template's own transform.
#include "engine/scene/component.h"

namespace game {

class PlayerBindings : public engine::Component {
public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace game
