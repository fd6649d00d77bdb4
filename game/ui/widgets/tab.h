#pragma once
// Tab: a button and the content it shows. While enabled it listens to its button:
// a click shows the tab (ShowTab: the button's image takes the active colour, the
// content shows, OnShow is raised with the tab). Close gives the image the
// inactive colour and hides the content. Closing the other tabs is left to
// whoever listens to OnShow (content wires it to their Close).
// The button's image is its target graphic, or else the image on its object.
// Content fields: "OnShow", "_button", "_tab", "_activeColor", "_inactiveColor".
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/serialized_event.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/base/utils/subscriptions.h"

namespace game {

class Tab : public engine::Component {
public:
  engine::SerializedEvent<Tab*> OnShow;

  void ShowTab();
  void Close();

  template <class V>
  void Fields(V& v) {
    v("OnShow", OnShow);
    v("_button", _button);
    v("_tab", _tab);
    v("_activeColor", _activeColor);
    v("_inactiveColor", _inactiveColor);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Show(engine::Color color, bool shown);

  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::GameObject> _tab;
  engine::Color _activeColor = engine::Color::White();
  engine::Color _inactiveColor = engine::Color::White();
  Subscriptions _subscriptions;
};

}  // namespace game
