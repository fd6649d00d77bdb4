#pragma once
// Registers the content types of every game library, bottom-up, and the
// composition's own: installers, level starters, the plot.
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterGameTypes(engine::TypeRegistry& types);
}  // namespace game
