#pragma once
// Item: an object the player can carry; targeted like any interactable, on the
// layer "Interaction" while available. Using it asks the player to take it;
// Apply is its own action with the "Action" button while held (nothing here).
// Stand-in until the items are built: no kinds, placement or saved state.
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "game/player/interaction/interactable_entity.h"

namespace game {

class Item : public InteractableEntity {
public:
  void Interact(Player& actor) override;
  virtual void Apply(Player&) {}

  engine::Rigidbody* Body() const { return _body.Get(); }

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_body", _body);
  }

protected:
  void OnAvailableChange() override;

private:
  engine::Ref<engine::Rigidbody> _body;
};

}  // namespace game
