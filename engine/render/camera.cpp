/*
 * Ties a camera's life cycle to the render system and hands its view to the rasteriser. Enabling
 * enters the list that AllCameras returns and Main searches; disabling or destruction leaves it.
 * Neither render method consults that list, so drawing needs no registration.
 */
#include "engine/render/camera.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace engine {

Camera::~Camera() { RenderSystem::Leave(*this); }

Camera* Camera::Main() {
  for (Camera* camera : AllCameras())
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return RenderSystem::Get().Cameras(); }

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = math::Clamp(degrees, 0.00001f, 179.0f); }

void Camera::Render() {
  RenderTexture* target = targetTexture_.Get();
  if (!target) throw std::logic_error("camera " + gameObject().Path() + " has no target texture to render into");
  Rasterize(*this, target->MutablePixels());
}

RgbImage Camera::RenderImage(int width, int height) const {
  RgbImage image(width, height);
  Rasterize(*this, image);
  return image;
}

// Content bypasses the setter, so the field of view is clamped here. Layer names become bits:
// layers 0 and 5 give 1 + 32 = 33. Unknown names add nothing, and an empty list gives mask 0.
void Camera::Awake() {
  SetFieldOfView(fieldOfView_);
  if (!cullingLayers_) return;
  std::uint32_t mask = 0;
  for (const std::string& name : *cullingLayers_) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer < 0)
      Log::Error("{0}: Camera.cullingMask: there is no layer \"{1}\"", gameObject().Path(), name);
    else
      mask |= 1u << static_cast<unsigned>(layer);
  }
  cullingMask_ = mask;
  cullingLayers_.reset();
}

void Camera::OnEnable() { RenderSystem::Enter(*this); }
void Camera::OnDisable() { RenderSystem::Leave(*this); }

}  // namespace engine
