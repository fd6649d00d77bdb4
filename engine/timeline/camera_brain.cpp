/*
 * Registers virtual cameras while they are enabled, picks the live one by priority, then by latest
 * stamp, and copies its pose and lens to the brain in LateUpdate.
 */
#include "engine/timeline/camera_brain.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<VirtualCamera*>& EnabledCameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
std::uint64_t g_nextStamp = 0;
}  // namespace

void VirtualCamera::OnEnable() {
  enabledStamp_ = ++g_nextStamp;
  EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(EnabledCameras(), this); }

Vector3 VirtualCamera::StatePosition() const { return transform().Position(); }

Quaternion VirtualCamera::StateRotation() const {
  if (Transform* target = lookAt_.Get()) {
    Vector3 direction = target->Position() - transform().Position();
    // A target at the camera's own position gives no direction, so the object's own rotation is
    // used.
    if (math::Magnitude(direction) > 0) return math::LookRotation(direction);
  }
  return transform().Rotation();
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : EnabledCameras()) {
    if (c->IsDestroying()) continue;
    if (!best || c->priority_ > best->priority_ || (c->priority_ == best->priority_ && c->enabledStamp_ > best->enabledStamp_))
      best = c;
  }
  return best;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* live = VirtualCamera::Live();
  active_ = live;
  // With no live camera, the brain's object keeps its last pose and lens_ its last values, while
  // active_ is already null.
  if (!live) return;
  transform().SetPositionAndRotation(live->StatePosition(), live->StateRotation());
  lens_ = live->Lens();
}

}  // namespace engine
