#include "game/core/scenes/load_build_scene.h"

#include "engine/scene/scene_manager.h"

namespace game {

void LoadBuildScene::Start() { engine::SceneManager::Get().LoadSceneAsync(_buildIndex); }

}  // namespace game
