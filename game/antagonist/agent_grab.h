#pragma once
// AgentGrab: the antagonist's hand grab of the catch cut-scenes. This build's
// catch holds nothing, so the grab is empty.
#include "engine/scene/component.h"

namespace game {

class AgentGrab : public engine::Component {
public:
  // The catch animation's grab event.
  void OnGrab() {}

  template <class V>
  void Fields(V&) {}
};

}  // namespace game
