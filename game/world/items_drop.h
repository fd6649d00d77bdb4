#pragma once
// ItemsDrop: how a holder lets an item go. The item is freed and pushed with
// DropForce from the item point toward the point `distance` along the item
// point's aim from the camera point, where `distance` is that of the first hit
// of the camera's forward ray within 10 ("Default", "Door", "Transparent"), 10
// without one. When a wall stands between the camera point and the item point
// (a ray over 1.25 times their distance), the item is first pulled back to the
// camera point over `duration` and then pushed with a fifth of the force; a
// holder that takes it meanwhile kills the pull-back, and the push never comes.
#include <cstdint>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/item_contracts.h"

namespace game {

class ItemsDrop : public IItemsReciving {
public:
  static constexpr float RaycastCoefficient = 1.25f;

  ItemsDrop(engine::Transform& itemsPoint, engine::Transform& cameraPoint, float duration);

  float DropForce = 0;

  engine::Transform& ItemPoint() const override { return *_itemsPoint; }
  // False for none; true otherwise (the item has left its holder).
  bool TryReceive(Item* item) override;
  bool CheckIsItemOverWall() const;
  void MoveItemToPlayer(Item& item);
  void Receive(Item& item, float force);

private:
  engine::Ref<engine::Transform> _itemsPoint;
  engine::Ref<engine::Transform> _cameraPoint;
  float _duration;
  float _aimDistance = 10;
  std::uint32_t _layerMask;
};

}  // namespace game
