#pragma once
// Content types of the UI faders. The platform switches derive from the core's
// PlatformIdentifier and register with the interface's types, after the core's.
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterPresentationFaderTypes(engine::TypeRegistry& types);
void RegisterPlatformSwitchTypes(engine::TypeRegistry& types);
}  // namespace game
