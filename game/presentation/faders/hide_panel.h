#pragma once
// HidePanel: deactivates its own object; called by UI controls and animation events.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class HidePanel : public engine::Component {
public:
  void DeActive() { gameObject().SetActive(false); }
};

}  // namespace game
