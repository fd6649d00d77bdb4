/*
 * The interaction only checks the held item, runs a list and flips availability; OnAvailableChange
 * then derives the pose, wheel and basket from availability.
 */
#include "game/world/targets/broken_bike.h"

#include "game/base/utils/extension_utilities.h"
#include "game/world/targets/held_item.h"

namespace game {

void BrokenBike::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  SetIsAvailable(false);
  OnRepair.Raise();
}

void BrokenBike::OnAvailableChange() {
  SetInteractionLayer(IsAvailable());
  // Turning unavailable leaves the pose and the wheel as they are; only the basket below is
  // switched both ways.
  if (IsAvailable()) {
    if (engine::Transform* bike = _bikeTransform.Get()) {
      bike->SetLocalRotation(engine::math::Euler(_startRotation));
      bike->SetLocalPosition(_startPosition);
    }
    if (engine::Transform* wheel = _wheelTransform.Get()) wheel->gameObject().SetActive(false);
  }
  if (engine::GameObject* basket = _basket.Get()) basket->SetActive(!IsAvailable());
}

}  // namespace game
