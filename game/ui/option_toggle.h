#pragma once
// An on/off option widget. Changing its value raises OnValueChanged with the new value.
#include "engine/scene/component.h"
#include "engine/scene/serialized_event.h"

namespace game {

class OptionToggle : public engine::Component {
public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    OnValueChanged.Invoke(on);
  }

  engine::SerializedEvent<bool> OnValueChanged;

  template <class V>
  void Fields(V& v) {
    v("_isOn", _isOn);
    v("onValueChanged", OnValueChanged);
  }

private:
  bool _isOn = false;
};

}  // namespace game
