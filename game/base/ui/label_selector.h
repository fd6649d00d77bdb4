#pragma once
// The menu's and the settings page's label selectors: a row of labels, one per
// value, of which one shows as chosen. A click on a label raises OnLabelClicked;
// SetDefaultLabel shows a value without raising anything.
#include "engine/core/event.h"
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

  engine::Event<T> OnLabelClicked;

  template <class V>
  void Fields(V&) {}

private:
  T _shown{};
};

class SelectDifficulty : public LabelSelector<Difficulty> {};
class SelectGraphics : public LabelSelector<GraphicsLevel> {};

}  // namespace game
