#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The players of the animation contract and ChangeAnimatorState.
void RegisterPresentationAnimationTypes(engine::TypeRegistry& types);
}  // namespace game
