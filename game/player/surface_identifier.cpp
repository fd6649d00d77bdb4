#include "game/player/surface_identifier.h"

#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace game {

SurfaceInfo SurfaceIdentifier::GetSurfaceInfo() const {
  if (_nonConvexMeshColliderEnabled) return _surfaceInfos.empty() ? SurfaceInfo{} : _surfaceInfos.front();
  return _surfaceInfo;
}

void SurfaceEffect::PlayEffect() {
  // A new play replaces the running one (its wait is renewed).
  playing_ = false;
  clip_ = nullptr;
  if (_soundEffects.empty()) return;
  clip_ = _soundEffects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_soundEffects.size())))];
  playing_ = true;
  remaining_ = clip_ ? clip_->Length() : 0.0;
}

void SurfaceEffect::Update() {
  if (!playing_) return;
  remaining_ -= engine::Time::UnscaledDeltaTime();
  if (remaining_ > 0) return;
  playing_ = false;
  engine::Destroy(gameObject());
}

}  // namespace game
