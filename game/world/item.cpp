#include "game/world/item.h"

#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/player/player.h"

namespace game {

void Item::Interact(Player& actor) { actor.TryReceive(this); }

void Item::OnAvailableChange() {
  gameObject().SetLayer(engine::LayerMask::NameToLayer(IsAvailable() ? "Interaction" : "Ignore Raycast"));
}

}  // namespace game
