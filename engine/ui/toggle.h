#pragma once
// Toggle: an on/off switch. onValueChanged is raised only when the value
// changes. In a toggle group, turning one toggle on turns the others off (each
// raising its own change first); without allowSwitchOff the last toggle that
// is on cannot be turned off.
// ToggleGroup: the exclusive set of the toggles that name it and are enabled.
#include <vector>

#include "engine/scene/serialized_event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
  SerializedEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  // The checkmark: enabled exactly while the toggle is on.
  Graphic* CheckGraphic() const { return graphic_.Get(); }

  void OnPointerClick(PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("isOn", isOn_);
    v("group", group_);
    v("graphic", graphic_);
    v("onValueChanged", onValueChanged);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Set(bool value, bool notify);
  void ShowCheck();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class ToggleGroup : public Component {
public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle but `toggle` off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff one toggle is on (the first); never more than one.
  void EnsureValidState();

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

  template <class V>
  void Fields(V& v) {
    v("allowSwitchOff", allowSwitchOff_);
  }

protected:
  void Start() override { EnsureValidState(); }

private:
  std::vector<Toggle*> Live() const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
