/*
 * Keeps a chosen index into the options, mirrors it on the caption and builds a child list of
 * clickable items on demand. SetValue and Pick go through Set, which tells listeners about a
 * change only if asked to. A click on an item calls Pick on its owner, which closes the list and
 * then sets the value.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

void Dropdown::Set(int index, bool notify) {
  if (options_.empty()) return;
  // With three options, 7 becomes 2 and -1 becomes 0. The clamped index is what gets compared, so
  // asking for 7 while 2 is chosen changes nothing.
  int clamped = ClampIndex(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  Set(value_, false);
  // Set returns early when the index is unchanged, yet the option at that index may now have
  // another text or image.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Written directly, since Set ignores calls while there are no options.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* shown =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* caption = captionText_.Get()) caption->SetText(shown ? shown->text : std::string());
  if (Image* image = captionImage_.Get()) image->SetSprite(shown ? shown->image.Get() : nullptr);
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActive() || !IsInteractable()) return;
  World& world = gameObject().GetWorld();
  GameObject& list = world.CreateGameObject("Dropdown List", &gameObject().GetScene(), &transform());
  list.AddComponent<RectTransform>();
  list_ = &list;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject& entry = world.CreateGameObject("Item " + std::to_string(i), &gameObject().GetScene(), &list.transform());
    entry.AddComponent<RectTransform>();
    entry.AddComponent<Text>().SetText(options_[i].text);
    DropdownItem& item = entry.AddComponent<DropdownItem>();
    item.owner_ = this;
    item.index_ = static_cast<int>(i);
  }
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) Destroy(*list);
  // Cleared at once, so that IsExpanded is false as soon as Hide returns.
  list_ = nullptr;
}

void Dropdown::Pick(int index) {
  // Closing first lets onValueChanged listeners find the dropdown collapsed.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Awake() {
  // Brings the initial index into range without raising onValueChanged.
  if (!options_.empty()) value_ = ClampIndex(value_, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void DropdownItem::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (Dropdown* owner = owner_.Get()) owner->Pick(index_);
}

}  // namespace engine::ui
