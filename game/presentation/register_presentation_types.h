#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Every player family of the presentation subsystem, after their shared base,
// and the platform switches.
void RegisterPresentationTypes(engine::TypeRegistry& types);
}  // namespace game
