#pragma once
// The main camera as the camera rig's services take it when they are made.
#include "engine/render/camera.h"

namespace game {

// Camera::Main(); while a scene is still starting (or asleep) its cameras have not
// joined the render system yet, so then the first enabled camera of an active
// object tagged "MainCamera" in the starting scene, else in the active scene.
// Null when there is none.
engine::Camera* FindMainCamera();

}  // namespace game
