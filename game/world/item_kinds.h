#pragma once
// The item kinds: each solves the puzzle targets whose TryApplyTo overload it
// overrides, does its own side of the use there (the analytics pair first, then
// anything it hands to the target or its own destruction) and answers true.
//   Table kinds (Battery, Binoculars, Can, Nails, Rope, Hammer): the items
//     table places them in their slot; their answer is whether it did. The
//     hammer also knocks in the roof nails and stays in the hands.
//   BikeWheel, GasolineCan: used up on the broken bike and the sawmill's
//     generator.
//   Crowbar: breaks a padlock and the basement's lock, and stays in the hands.
//   EggsStack: goes into the open egg box (no analytics).
//   Fish, FishingRod: the cat and the lake take them (and destroy them).
//   Key: opens a padlock: a copy of its model template (an animation) is made
//     where the held key is and becomes the lock's unlock animation; the key is
//     used up. Without a model the lock opens at once.
//   Knife, MetalScissors: cut the rope; the scissors also cut the school's fence.
//   RemoteController: drives the toy car out of the wall hole.
//   Screwdriver: takes the toy car apart.
//   ClosedEggsBox: a plain carried item, made by the filled egg box.
#include "engine/scene/content_refs.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/item.h"

namespace game {

// The items table places one of these in the slot of its kind.
class TableItem : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(ItemsTable& itemsTable) override;
};

class Battery : public TableItem {};
class Binoculars : public TableItem {};
class Can : public TableItem {};
class Nails : public TableItem {};
class Rope : public TableItem {};

class Hammer : public TableItem {
public:
  using TableItem::TryApplyTo;
  bool TryApplyTo(RoofNails& roofNails) override;
};

class BikeWheel : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(BrokenBike& brokenBike, Player& actor) override;
};

class Crowbar : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(Lock& lock, Player& actor) override;
  bool TryApplyTo(DoorsBasement& doorsBasement) override;
};

class EggsStack : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(OpenEggsBox& box, Player& actor) override;
  int Number() const { return _numberOfEggs; }

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("_numberOfEggs", _numberOfEggs);
  }

private:
  int _numberOfEggs = 0;
};

class Fish : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(Cat& cat, Player& actor) override;
};

class FishingRod : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(Lake& lake) override;
};

class GasolineCan : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(SawmillGenerator& sawmillGenerator, Player& actor) override;
};

class Key : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(Lock& lock, Player& actor) override;

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("_mockup", _mockup);
  }

private:
  engine::TemplateRef<BaseAnimation> _mockup;
};

class Knife : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(RopeFastening& ropeFastening) override;
};

class MetalScissors : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(RopeFastening& ropeFastening) override;
  bool TryApplyTo(SchoolGridFence& schoolGridFence) override;
};

class RemoteController : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(WallHole& wallHole, Player& actor) override;
};

class Screwdriver : public Item {
public:
  using Item::TryApplyTo;
  bool TryApplyTo(ToyCar& toyCar) override;
};

class ClosedEggsBox : public Item {};

}  // namespace game
