#pragma once
// Virtual cameras and the brain that follows them.
//
// A VirtualCamera is a pose a cut-scene can cut to: its object's position, facing
// its look-at target when it has one, plus lens values. The CameraBrain, on the main
// camera's object, is switched on and off around cut-scenes (SetEnabled): while it
// is enabled, each LateUpdate it puts its object on the live virtual camera (the
// enabled one of highest priority; the most recently enabled among equals). Cuts
// are immediate: headless there are no blends.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

struct LensSettings {
  float fieldOfView = 60;
  float nearClipPlane = 0.1f;
  float farClipPlane = 5000;

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
  }
};

class VirtualCamera final : public Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_priority", priority_);
    v("_lookAt", lookAt_);
    v("_lens", lens_);
  }

  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  Transform* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* target) { lookAt_ = target; }
  const LensSettings& Lens() const { return lens_; }
  void SetLens(const LensSettings& lens) { lens_ = lens; }

  Vector3 StatePosition() const;
  Quaternion StateRotation() const;

  // The live camera: enabled, highest priority, most recently enabled among equals.
  static VirtualCamera* Live();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  int priority_ = 10;
  Ref<Transform> lookAt_;
  LensSettings lens_;
  std::uint64_t enabledStamp_ = 0;
};

class CameraBrain final : public Component {
public:
  // The camera the brain followed last (null when none was live).
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  // The lens of the camera followed last.
  const LensSettings& Lens() const { return lens_; }

protected:
  void LateUpdate() override;

private:
  Ref<VirtualCamera> active_;
  LensSettings lens_;
};

}  // namespace engine
