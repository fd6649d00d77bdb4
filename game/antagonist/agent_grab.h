#pragma once
// AgentGrab: the antagonist's hand grab of the catch cut-scenes. This build's
// catch holds nothing, so the grab is empty.
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace game {

class AgentGrab : public engine::Component {
public:
  void Grab(engine::Transform&, engine::Transform&) {}
  void ReturnGrabbedObject() {}
  // The catch animation's grab event.
  void OnGrab() {}

  template <class V>
  void Fields(V&) {}
};

}  // namespace game
