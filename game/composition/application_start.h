#pragma once
// What the game does once the application has loaded its first scene: it makes
// the persistent ExtensionObject. Call before the engine boots.
namespace engine {
class SceneManager;
}

namespace game {
void HandleApplicationStart(engine::SceneManager& scenes);
}  // namespace game
