#pragma once
// SelectStars: the row of rating stars. A click on star i (0-based) lights the
// stars up to it and chooses i + 1 stars; the rate button raises OnSelect with
// the stars chosen (0 when none). DropSelect clears the choice.
#include <vector>

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/utils/subscriptions.h"

namespace game {

class SelectStars : public engine::Component {
public:
  void SetStars(int index);
  void DropSelect();
  void Rate() { OnSelect.Raise(_selected); }
  int Selected() const { return _selected; }

  engine::Event<int> OnSelect;

  template <class V>
  void Fields(V& v) {
    v("_rateButton", _rateButton);
    v("_stars", _stars);
    v("_defaultSprite", _defaultSprite);
    v("_selectedSprite", _selectedSprite);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  void Show(int lit);

  engine::Ref<engine::ui::Button> _rateButton;
  std::vector<engine::Ref<engine::ui::Button>> _stars;
  engine::Ref<engine::Sprite> _defaultSprite;
  engine::Ref<engine::Sprite> _selectedSprite;
  Subscriptions _subscriptions;
  int _selected = 0;
};

}  // namespace game
