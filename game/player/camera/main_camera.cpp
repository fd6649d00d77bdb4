#include "game/player/camera/main_camera.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

engine::Camera* FindMainCamera() {
  if (engine::Camera* camera = engine::Camera::Main()) return camera;
  for (engine::Camera* camera : engine::World::Get().FindObjectsOfType<engine::Camera>())
    if (camera->Enabled() && camera->gameObject().CompareTag(engine::Camera::kMainCameraTag)) return camera;
  return nullptr;
}

}  // namespace game
