#pragma once
// CharacterInventory: the player's hands, id "PlayerInventory". One item at
// most: taking one drops the one held first (OnDrop, then OnPickup); the item
// already held is refused. A held item sits at the item point on "Overlay" in
// its Hands pose, reached over PlayerData.AnimationDuration. A drop goes through
// the hands' drop receiver along the camera's aim, pulled back first when a
// wall stands between the camera and the hands. A full lock hides the held
// item, unlocking shows it.
#include <string>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/transform.h"
#include "game/player/character_inventory_contract.h"
#include "game/player/player_data.h"
#include "game/world/item.h"
#include "game/world/items_drop.h"
#include "game/world/items_storage.h"

namespace game {

class CharacterInventory : public ICharacterInventory {
public:
  using Interfaces = engine::di::Interfaces<ICharacterInventory>;
  using Inject = engine::di::Ctor<engine::Transform&, engine::Transform&, PlayerData&>;
  CharacterInventory(engine::Transform& itemPoint, engine::Transform& cameraPoint, PlayerData& data);

  Item* HeldItem() const override { return _storage.HeldItem(); }
  engine::Transform& ItemPoint() const override { return _storage.ItemPoint(); }
  std::string Id() const override { return "PlayerInventory"; }
  engine::Event<Item&>& OnPickup() override { return _onPickup; }
  // False for none or the item already held; otherwise drops the held one first.
  bool TryReceive(Item* item) override;
  // OnDrop with the item when the receiver takes it.
  bool TryHandOverTo(IItemsReciving& receiver) override;
  void DropItem() override { DropItem(_data.DropForce()); }
  void DropItem(float force) override;
  void DestroyItem() override;
  void ShowItem() override;
  void HideItem() override;
  void ApplyHeldItem(Player& actor) override;
  engine::Event<Item&>& OnDrop() override { return _onDrop; }

private:
  PlayerData& _data;
  ItemsDrop _itemsDrop;
  ItemsStorage _storage;
  engine::Event<Item&> _onPickup, _onDrop;
};

}  // namespace game
