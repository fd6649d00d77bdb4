/*
 * Lays one overlay over whichever content rectangle it is given by making it that rectangle's
 * child, and passes its button's clicks on as its own event.
 */
#include "game/ui/lock_ui.h"

namespace game {

void LockUI::Awake() {
  _button = GetComponent<engine::ui::Button>();
  _selfTransform = GetComponent<engine::ui::RectTransform>();
  gameObject().SetActive(false);
}

void LockUI::OnEnable() {
  if (engine::ui::Button* button = _button.Get())
    _clickToken = button->onClick.AddListener([this] { _onClick.Raise(*this); });
}

void LockUI::OnDisable() {
  if (engine::ui::Button* button = _button.Get()) button->onClick.RemoveListener(_clickToken);
}

void LockUI::LockContent(engine::ui::RectTransform& content) {
  gameObject().SetActive(true);
  engine::Transform& self = transform();
  self.SetParent(&content.transform());
  self.SetLocalScale({1, 1, 1});
  if (engine::ui::RectTransform* rect = _selfTransform.Get()) {
    // Anchors on the parent's two corners with a zero size delta make the overlay exactly the
    // parent's size: 300 by 200 over a 300 by 200 content.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
  }
  self.SetPosition(content.transform().Position());
  self.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
