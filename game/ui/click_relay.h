#pragma once
// A clickable widget: a click runs its configured calls and listeners.
#include "engine/scene/component.h"
#include "engine/scene/serialized_event.h"

namespace game {

class ClickRelay : public engine::Component {
public:
  bool Interactable() const { return _interactable; }
  // The pointer clicks the widget; ignored while it is not interactable.
  void Click() {
    if (_interactable && IsActiveAndEnabled()) OnClick.Invoke();
  }

  engine::SerializedEvent<> OnClick;

  template <class V>
  void Fields(V& v) {
    v("interactable", _interactable);
    v("onClick", OnClick);
  }

private:
  bool _interactable = true;
};

}  // namespace game
