/*
 * Subscribes the buttons while the component is enabled and repaints the row to match the choice.
 * Empty star slots are skipped but keep their index, so the values of the other stars do not
 * shift.
 */
#include "game/ui/rate/select_stars.h"

#include "engine/ui/image.h"

namespace game {

void SelectStars::OnEnable() {
  // Enabling again without a disable must not double the click handlers.
  if (_subscriptions.Count() > 0) return;
  for (std::size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i])
      _subscriptions.Add(std::make_shared<SerializedEventSubscription>(
          _stars[i]->onClick, [this, i] { SetStars(static_cast<int>(i)); }));
  if (_rateButton)
    _subscriptions.Add(std::make_shared<SerializedEventSubscription>(_rateButton->onClick, [this] { Rate(); }));
}

void SelectStars::SetStars(int index) {
  // A click on index 2 lights stars 0 to 2 and stores 3.
  Show(index + 1);
  _selected = index + 1;
}

void SelectStars::DropSelect() {
  Show(0);
  _selected = 0;
}

void SelectStars::Show(int lit) {
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    if (!_stars[i]) continue;
    if (auto* image = _stars[i]->gameObject().GetComponent<engine::ui::Image>())
      image->SetSprite(static_cast<int>(i) < lit ? _selectedSprite.Get() : _defaultSprite.Get());
  }
}

}  // namespace game
