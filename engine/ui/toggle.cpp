/*
 * Switches toggles on and off and keeps a group of them exclusive. Toggle::Set stores the new
 * value first and then consults the group, which may turn the others off through their own Set or
 * cause this toggle to stay on. Toggles join the group's list when enabled and leave it when
 * disabled, so the group's rules cover only registered ones.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = group;
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group && IsActive()) {
    group->RegisterToggle(*this);
    // A toggle that joins while on takes over, turning the group's other toggles off.
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() { ShowCheck(); }

void Toggle::OnEnable() {
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(*this);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  const bool before = isOn_;
  // Stored before the group is asked, because AnyTogglesOn reads it. If the only toggle on is
  // switched off, the group finds none on, the value returns to true and no change is raised.
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActive()) {
    // Turning on clears the others; the last one on stays on unless the group allows none.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowCheck();
  if (isOn_ != before && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
  if (Graphic* check = graphic_.Get()) check->SetEnabled(isOn_);
}

// Returns a separate list, so listeners that register or unregister toggles during a loop do not
// disturb the iteration.
std::vector<Toggle*> ToggleGroup::Live() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Live())
    if (t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Live())
    if (t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // The toggle passed in is already on, so the others can go off without the last-one-on rule
  // holding them.
  for (Toggle* t : Live()) {
    if (t == &toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff_;
  // Without this temporary permission, the last toggle that is on would switch itself back on.
  allowSwitchOff_ = true;
  for (Toggle* t : Live()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> toggles = Live();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
  std::vector<Toggle*> on = ActiveToggles();
  // Starts at 1 to keep the first toggle that is on, in registration order.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Registering twice is harmless: a toggle already listed is not added again.
  for (const Ref<Toggle>& t : toggles_)
    if (t.Get() == &toggle) return;
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

}  // namespace engine::ui
