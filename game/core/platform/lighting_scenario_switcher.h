#pragma once
// Switches the scene's baked lighting between scenarios by index. Headless: the
// loaded index is stored state.
#include "engine/scene/component.h"

namespace game {

class LightingScenarioSwitcher : public engine::Component {
public:
  virtual void LoadScenario(int index) { _current = index; }
  int CurrentScenario() const { return _current; }

  template <class V>
  void Fields(V&) {}

private:
  int _current = -1;  // none loaded yet
};

}  // namespace game
