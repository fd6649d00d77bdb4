#pragma once
// ThrowableItem: an item with a throw as its action (it is not stored in the
// basket). The throw finds the item's holder through the scene's storage index
// by the item's kind and has that holder drop it with `_throwForce`, then
// raises OnThrow. Every push (drop or throw) puts it on "Projectile", where it
// stays until a holder takes it again; its first contact after a push with
// "Default", "Door", "Transparent", "Movable" or "Interaction" ends the flight
// (and raises OnThrowCollide once for a throw).
// Its placement is saved while it lies free: CanSave is true from its creation,
// false while a holder holds it and after it is deactivated, true again once
// freed. Free, its body uses continuous dynamic collision detection; held,
// continuous speculative.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/physics/physics_types.h"
#include "game/base/contracts/throwable_item.h"
#include "game/world/item.h"

namespace game {

class SceneStorageHandler;

class ThrowableItem : public Item, public IThrowable {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IThrowable>;

  void Construct(SceneStorageHandler& storageCollection);

  engine::Event<>& OnThrow() override { return _onThrow; }
  engine::Event<> OnThrowCollide;

  ItemPermissions Permissions() const override { return {true, false, _canSave}; }
  // The throw; nothing when no registered holder holds this item.
  void Apply(Player& actor) override;
  void ChangeForce(float force) { _throwForce = force; }
  float GetForce() const { return _throwForce; }
  // Ends a flight: speculative detection, OnThrowCollide after a throw, flags cleared.
  void ReturnLayer();

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("_throwForce", _throwForce);
  }

protected:
  void OnPush() override;
  void OnItemActiveChange(bool active) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  engine::Event<> _onThrow;
  float _throwForce = 0;
  SceneStorageHandler* _storageCollection = nullptr;
  bool _canSave = true;
  bool _throwing = false;
  bool _pushing = false;
  std::uint32_t _layerMask = 0;
};

}  // namespace game
