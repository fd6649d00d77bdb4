#pragma once
// Item kinds the locks take.
//   Crowbar: breaks a padlock and the basement's lock.
//   Key: opens a padlock: its model (a player in the scene, shown where the held
//   key is) becomes the lock's unlock animation, and the held key is destroyed.
// Stand-ins until the items are built.
#include "engine/scene/ref.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/item.h"

namespace game {

class Crowbar : public Item {
public:
  bool TryApplyTo(Lock&, Player&) override { return true; }
  bool TryApplyTo(DoorsBasement&) override { return true; }
};

class Key : public Item {
public:
  // False without a model.
  bool TryApplyTo(Lock& lock, Player& player) override;

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("_keyModel", _keyModel);
  }

private:
  engine::Ref<BaseAnimation> _keyModel;
};

}  // namespace game
