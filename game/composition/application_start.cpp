#include "game/composition/application_start.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "game/presentation/timeline/extension_object.h"

namespace game {

void HandleApplicationStart(engine::SceneManager& scenes) {
  // Only the first notification counts: the handler unsubscribes itself.
  auto token = std::make_shared<engine::EventToken>();
  *token = scenes.sceneLoaded.Subscribe([&scenes, token](engine::Scene&, engine::LoadSceneMode) {
    scenes.sceneLoaded.Unsubscribe(*token);
    ExtensionObject::Init();
  });
}

}  // namespace game
