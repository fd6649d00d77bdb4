#pragma once
// Runs its designer-configured actions once when the scene starts.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/scene_event.h"

namespace game {

class StartEvents : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_events", _events);
  }

protected:
  void Start() override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _events;
};

}  // namespace game
