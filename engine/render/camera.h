#pragma once
// Camera: a perspective view from its object's pose (looking along +Z, +Y up)
// with a vertical field of view, clip planes, a culling mask of layers and a
// background. Render() draws the view of the enabled renderers into the target
// texture with the software rasteriser; a disabled camera still renders when
// asked (a screenshot camera stays disabled). The main camera is the first
// enabled camera tagged "MainCamera" on an active object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/rgb_image.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RenderSystem;

enum class CameraClearFlags { Skybox, SolidColor };
ENGINE_ENUM(CameraClearFlags, Skybox, SolidColor)

class Camera : public Component {
public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  ~Camera() override;

  // The main camera, or null when no enabled camera on an active object is tagged "MainCamera".
  static Camera* Main();
  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  // Vertical, in degrees; kept within [0.00001, 179].
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  // Cameras with a larger depth draw later; kept for the game, not used headless.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // The layers whose renderers this camera draws (bit i: layer i).
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  bool UseOcclusionCulling() const { return useOcclusionCulling_; }
  void SetUseOcclusionCulling(bool use) { useOcclusionCulling_ = use; }

  RenderTexture* TargetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(RenderTexture* target) { targetTexture_ = target; }

  // Draws into the target texture; throws std::logic_error when there is none.
  void Render();
  // Draws the view into an image of the given size (sides 1..RgbImage::kMaxSide).
  RgbImage RenderImage(int width, int height) const;

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView_);
    v("nearClipPlane", nearClipPlane_);
    v("farClipPlane", farClipPlane_);
    v("depth", depth_);
    v("clearFlags", clearFlags_);
    v("backgroundColor", backgroundColor_);
    v("cullingMask", cullingLayers_);
    v("useOcclusionCulling", useOcclusionCulling_);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderSystem;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  std::optional<std::vector<std::string>> cullingLayers_;  // content: layer names; absent is every layer
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 1};
  bool useOcclusionCulling_ = true;
  Ref<RenderTexture> targetTexture_;
  RenderSystem* system_ = nullptr;  // set while registered
};

// The lens-flare layer of a camera: on or off with the component.
class FlareLayer : public Component {};

}  // namespace engine
