#pragma once
// CharacterInventory: the player's hands. One item at most: taking one drops the
// one held; a held item sits at the item point on the layer "Overlay",
// kinematic and without collisions, and moves there over
// PlayerData.AnimationDuration; a dropped one is free again and pushed along the
// camera's aim. A full lock hides the held item, unlocking shows it.
// Stand-in until the items are built: no wall pull-back on a drop.
#include <string>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/character_inventory_contract.h"
#include "game/player/player_data.h"
#include "game/world/item.h"

namespace game {

class CharacterInventory : public ICharacterInventory {
public:
  using Interfaces = engine::di::Interfaces<ICharacterInventory>;
  using Inject = engine::di::Ctor<engine::Transform&, engine::Transform&, PlayerData&>;
  CharacterInventory(engine::Transform& itemPoint, engine::Transform& cameraPoint, PlayerData& data);

  Item* HeldItem() const override { return _heldItem.Get(); }
  engine::Transform& ItemPoint() const override { return *_itemPoint; }
  std::string Id() const override { return "PlayerInventory"; }
  engine::Event<Item&>& OnPickup() override { return _onPickup; }
  // False for none or the item already held; otherwise drops the held one first.
  bool TryReceive(Item* item) override;
  bool TryHandOverTo(IItemsReciving& receiver) override;
  void DropItem() override { DropItem(_data.DropForce()); }
  void DropItem(float force) override;
  void DestroyItem() override;
  void ShowItem() override;
  void HideItem() override;
  void ApplyHeldItem(Player& actor) override;
  engine::Event<Item&>& OnDrop() override { return _onDrop; }

private:
  // Forgets the held item and makes it a free body again.
  Item* Release();

  engine::Ref<engine::Transform> _itemPoint;
  engine::Ref<engine::Transform> _cameraPoint;
  PlayerData& _data;
  engine::Ref<Item> _heldItem;
  engine::Event<Item&> _onPickup, _onDrop;
};

}  // namespace game
