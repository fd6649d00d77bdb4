#pragma once
// The one-item storage contract of the hands, storage points and the throwing
// station.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/transform.h"

namespace game {

class Item;

class IItemsReciving {
public:
  virtual ~IItemsReciving() = default;
  // Where a received item is placed.
  virtual engine::Transform& ItemPoint() const = 0;
  virtual bool TryReceive(Item* item) = 0;
};

class IItemsTransmitting : public virtual IItemsReciving {
public:
  virtual bool TryHandOverTo(IItemsReciving& receiver) = 0;
};

class IPickingUp {
public:
  virtual ~IPickingUp() = default;
  virtual engine::Event<Item&>& OnPickup() = 0;
};

class IItemStoring : public virtual IItemsReciving, public virtual IPickingUp {
public:
  virtual Item* HeldItem() const = 0;
  virtual std::string Id() const = 0;
  virtual void DropItem(float force) = 0;
};

}  // namespace game
