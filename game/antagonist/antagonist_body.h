#pragma once
// Marks a collider's object as the antagonist's body for the antagonist's
// trigger volumes. Stand-in marker until the antagonist's body is built.
#include "engine/scene/component.h"

namespace game {

class AntagonistBody : public engine::Component {
public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace game
