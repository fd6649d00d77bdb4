#pragma once
// Item: an object the player can carry; targeted like any interactable, on the
// layer "Interaction" while available. Using it asks the player to take it;
// Apply is its own action with the "Action" button while held (nothing here).
// Its kind is its EntityData's id; `_resourcesPath` ("Items/" + the name of its
// template) is the key its template is spawned again by after a scene change.
// Stand-in until the items are built: no poses per storage, no tweens.
#include <string>

#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "game/player/interaction/interactable_entity.h"

namespace game {

// What an item may do: an action of its own, a place in the bike basket, a saved placement.
struct ItemPermissions {
  bool CanActivate = false;
  bool CanStore = true;
  bool CanSave = true;

  template <class V>
  void Fields(V& v) {
    v("CanActivate", CanActivate);
    v("CanStore", CanStore);
    v("CanSave", CanSave);
  }
};

class Item : public InteractableEntity {
public:
  void Interact(Player& actor) override;
  virtual void Apply(Player&) {}

  engine::Rigidbody* Body() const { return _body.Get(); }
  const std::string& Path() const { return _resourcesPath; }
  const ItemPermissions& Permissions() const { return _permissions; }
  void SetPermissions(const ItemPermissions& permissions) { _permissions = permissions; }
  // The kind's id; the empty text without EntityData.
  std::string KindId() const { return Data() ? Data()->Id() : std::string(); }

  // Raised with the item when its object is destroyed.
  engine::Event<Item&> OnDestruction;

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_body", _body);
    v("_resourcesPath", _resourcesPath);
    v("_permissions", _permissions);
  }

protected:
  void OnAvailableChange() override;
  void OnDestroy() override { OnDestruction.Raise(*this); }

private:
  engine::Ref<engine::Rigidbody> _body;
  std::string _resourcesPath;
  ItemPermissions _permissions;
};

}  // namespace game
