#pragma once
// The menu's and the settings page's label selectors: a row of labels, one per
// value, of which one shows as chosen. A click on a label raises OnLabelClicked;
// SetDefaultLabel shows a value without raising anything.
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "game/base/settings/game_enums.h"

namespace game {

template <class T>
class LabelSelector : public engine::Component {
public:
  void SetDefaultLabel(T value) { _shown = value; }
  T ShownLabel() const { return _shown; }
  // The player picks a label.
  void Click(T value) {
    _shown = value;
    OnLabelClicked.Raise(value);
  }

  // A click by the value's number, for buttons; a number of no value is
  // refused with an error.
  void ClickNumber(int number) {
    const T value = static_cast<T>(number);
    if (!engine::EnumIsDefined(value)) {
      engine::Log::Error("{0}: {1} is no value of this selector", gameObject(), number);
      return;
    }
    Click(value);
  }

  engine::Event<T> OnLabelClicked;

  template <class V>
  void Fields(V&) {}

private:
  T _shown{};
};

class SelectDifficulty : public LabelSelector<Difficulty> {};
class SelectGraphics : public LabelSelector<GraphicsLevel> {};

}  // namespace game
