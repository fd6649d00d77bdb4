#pragma once
// In-game UI pieces the plot uses.
//   UpdateItemsNotes: the item checklist notes; ActivateNotes shows them.
// Stand-in until the UI is built: no notes; it counts its calls.
#include "engine/scene/component.h"

namespace game {

class UpdateItemsNotes : public engine::Component {
public:
  void ActivateNotes() { ++_activations; }
  int Activations() const { return _activations; }

  template <class V>
  void Fields(V&) {}

private:
  int _activations = 0;
};

}  // namespace game
