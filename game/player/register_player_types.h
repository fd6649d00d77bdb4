#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the player classes: body, camera rig, interaction, triggers.
void RegisterPlayerTypes(engine::TypeRegistry& types);
}  // namespace game
