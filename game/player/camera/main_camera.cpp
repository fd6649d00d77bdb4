#include "game/player/camera/main_camera.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace game {

namespace {
bool IsMainCamera(const engine::Camera& camera) {
  return camera.Enabled() && camera.gameObject().ActiveInHierarchy() &&
         camera.gameObject().CompareTag(engine::Camera::kMainCameraTag);
}
}  // namespace

engine::Camera* FindMainCamera() {
  if (engine::Camera* camera = engine::Camera::Main()) return camera;
  // A scene being started is not among the loaded scenes yet.
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    if (engine::Scene* starting = scenes->StartingScene())
      for (engine::GameObject* go : starting->ObjectsDepthFirst())
        for (engine::Camera* camera : go->GetComponents<engine::Camera>())
          if (IsMainCamera(*camera)) return camera;
  for (engine::Camera* camera : engine::World::Get().FindObjectsOfType<engine::Camera>())
    if (IsMainCamera(*camera)) return camera;
  return nullptr;
}

}  // namespace game
