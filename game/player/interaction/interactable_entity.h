#pragma once
// InteractableEntity: the base of interactable scene objects and of items. Its
// availability shows or hides its icon object and, when visibility follows
// availability, its visibility. It also carries the item-use double dispatch: a
// puzzle target calls the overload of its own type on the item applied to it, and
// an item that fits overrides that overload (all answer false here).
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/utils/entity_data.h"
#include "game/player/interaction/interactable.h"

namespace game {

class OpenEggsBox;
class RoofNails;
class BrokenBike;
class Cat;
class RopeFastening;
class SawmillGenerator;
class SchoolGridFence;
class ToyCar;
class ItemsTable;
class Lake;
class Lock;
class WallHole;
class DoorsBasement;

class InteractableEntity : public engine::Component, public virtual IInteractable {
public:
  using Interfaces = engine::di::Interfaces<IInteractable>;

  EntityData* Data() const override { return _data.Get(); }
  bool IsAvailable() const override { return _isAvailable; }
  bool IsVisible() const override { return _isVisible; }
  void Interact(Player& actor) override = 0;

  // Stores the value, shows or hides the icon, makes visibility follow when it
  // does, then OnAvailableChange.
  void SetIsAvailable(bool available);
  // False (and nothing changed) when visibility follows availability and `visible`
  // differs from it.
  bool TrySetVisible(bool visible);
  // Injected: applies the editor's availability through the setter.
  void Construct();

  virtual bool TryApplyTo(OpenEggsBox&, Player&) { return false; }
  virtual bool TryApplyTo(RoofNails&) { return false; }
  virtual bool TryApplyTo(BrokenBike&, Player&) { return false; }
  virtual bool TryApplyTo(Cat&, Player&) { return false; }
  virtual bool TryApplyTo(RopeFastening&) { return false; }
  virtual bool TryApplyTo(SawmillGenerator&, Player&) { return false; }
  virtual bool TryApplyTo(SchoolGridFence&) { return false; }
  virtual bool TryApplyTo(ToyCar&) { return false; }
  virtual bool TryApplyTo(ItemsTable&) { return false; }
  virtual bool TryApplyTo(Lake&) { return false; }
  virtual bool TryApplyTo(Lock&, Player&) { return false; }
  virtual bool TryApplyTo(WallHole&, Player&) { return false; }
  virtual bool TryApplyTo(DoorsBasement&) { return false; }

  template <class V>
  void Fields(V& v) {
    v("_icon", _icon);
    v("_data", _data);
    v("_isAvailable", _isAvailable);
    v("_isVisible", _isVisible);
    v("_isVisibleAvailableOnly", _isVisibleAvailableOnly);
  }

protected:
  virtual void OnAvailableChange() {}
  // Shows or hides the icon object alone; the availability stays.
  void SetActiveIcon(bool active);
  // The targeting layers: "InteractionView" while available, "Ignore Raycast" while not.
  void SetInteractionLayer(bool available);

private:
  engine::Ref<engine::Transform> _icon;
  engine::Ref<EntityData> _data;
  bool _isAvailable = true;
  bool _isVisible = true;
  bool _isVisibleAvailableOnly = true;
};

}  // namespace game
