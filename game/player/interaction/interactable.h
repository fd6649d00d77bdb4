#pragma once
// Everything the player can target: what it is (its EntityData, may be none),
// whether it can be used now and whether it shows as targetable.
#include "game/base/utils/entity_data.h"

namespace game {

class Player;

class IInteractable {
public:
  virtual ~IInteractable() = default;
  virtual EntityData* Data() const = 0;
  virtual bool IsAvailable() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Interact(Player& actor) = 0;
};

}  // namespace game
