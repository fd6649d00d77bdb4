/*
 * Finds the main camera even before the render system knows it. The engine's own answer comes
 * first, then a search of the starting scene, then one of the active scene.
 */
#include "game/player/camera/main_camera.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace game {

namespace {
bool IsMainCamera(const engine::Camera& camera) {
  // Repeats by hand what joining the render system would otherwise settle: a disabled camera or
  // one on an inactive object does not count.
  return camera.Enabled() && camera.gameObject().ActiveInHierarchy() &&
         camera.gameObject().CompareTag(engine::Camera::kMainCameraTag);
}

engine::Camera* MainCameraOf(const engine::Scene* scene) {
  // Lets the caller pass on a missing scene without a check.
  if (!scene) return nullptr;
  for (engine::GameObject* go : scene->ObjectsDepthFirst())
    for (engine::Camera* camera : go->GetComponents<engine::Camera>())
      if (IsMainCamera(*camera)) return camera;
  return nullptr;
}

}  // namespace

engine::Camera* FindMainCamera() {
  if (engine::Camera* camera = engine::Camera::Main()) return camera;
  // A scene being started is not among the loaded scenes yet.
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    if (engine::Camera* camera = MainCameraOf(scenes->StartingScene())) return camera;
  return MainCameraOf(engine::World::Get().ActiveScene());
}

}  // namespace game
