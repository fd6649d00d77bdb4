#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

// The developer components and assets.
void RegisterDevtoolsTypes(engine::TypeRegistry& types);

}  // namespace game
