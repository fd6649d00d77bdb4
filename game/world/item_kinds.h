#pragma once
// Item kinds the locks take. Crowbar: breaks a padlock and the basement's lock.
// Stand-in until the items are built (the key, which hands a lock its model,
// comes with them).
#include "game/world/item.h"

namespace game {

class Crowbar : public Item {
public:
  bool TryApplyTo(Lock&, Player&) override { return true; }
  bool TryApplyTo(DoorsBasement&) override { return true; }
};

}  // namespace game
