#pragma once
// Content types of the tween module.
namespace engine {
class TypeRegistry;
// Tweens are made in code; content names eases (Ease, by member name) and curves
// only, which need no registration. Kept so that every module registers alike.
void RegisterTweenTypes(TypeRegistry& types);
}  // namespace engine
