#pragma once
// Content types of the tween movers.
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterPresentationTweenTypes(engine::TypeRegistry& types);
}  // namespace game
