#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The publisher services' components: the SDK bridge's setting, toast, facade and receiver.
void RegisterPublisherTypes(engine::TypeRegistry& types);
}  // namespace game
