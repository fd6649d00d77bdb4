#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

// The radio, the notifiers, the haptics entry point and track, the zone
// sounds and the sound actions.
void RegisterSoundsTypes(engine::TypeRegistry& types);

}  // namespace game
