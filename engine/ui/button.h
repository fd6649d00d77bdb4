#pragma once
// Button: raises onClick when clicked while active and interactable.
#include "engine/scene/serialized_event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
  SerializedEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
  }
};

}  // namespace engine::ui
