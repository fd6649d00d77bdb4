/*
 * Hands fps to the application as its target frame rate on start.
 */
#include "game/core/pause/target_fps.h"

#include "engine/platform/application.h"

namespace game {

void TargetFPS::Start() { engine::Application::SetTargetFrameRate(fps); }

}  // namespace game
