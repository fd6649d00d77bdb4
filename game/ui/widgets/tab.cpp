/*
 * Links a button to its content: a click runs ShowTab, which updates this tab's look before
 * raising OnShow, so listeners that close other tabs find this one already shown. The click
 * subscription lives from OnEnable to OnDisable.
 */
#include "game/ui/widgets/tab.h"

#include "engine/ui/image.h"
#include "game/base/ui/button_extension.h"

namespace game {

void Tab::OnEnable() {
  if (engine::ui::Button* button = _button.Get()) _subscriptions.Add(ButtonExtension::OnClick(*button, [this] { ShowTab(); }));
}

void Tab::OnDisable() { _subscriptions.UnsubscribeAll(); }

void Tab::ShowTab() {
  Show(_activeColor, true);
  OnShow.Invoke(this);
}

void Tab::Close() { Show(_inactiveColor, false); }

void Tab::Show(engine::Color color, bool shown) {
  if (engine::ui::Button* button = _button.Get()) {
    engine::ui::Graphic* image = button->TargetGraphic();
    if (!image) image = button->GetComponent<engine::ui::Image>();
    if (image) image->SetColor(color);
  }
  if (engine::GameObject* content = _tab.Get()) content->SetActive(shown);
}

}  // namespace game
