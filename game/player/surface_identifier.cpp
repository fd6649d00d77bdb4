/*
 * Reports an object's surface info, and plays a one-shot sound whose object removes itself
 * afterwards. PlayEffect starts the clip, then leaves WaitAndDestroy running on its own with a
 * fresh token.
 */
#include "game/player/surface_identifier.h"

#include <functional>

#include "engine/async/awaitables.h"
#include "engine/scene/world.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

SurfaceInfo SurfaceIdentifier::GetSurfaceInfo() const {
  if (_nonConvexMeshColliderEnabled) return _surfaceInfos.empty() ? SurfaceInfo{} : _surfaceInfos.front();
  return _surfaceInfo;
}

void SurfaceEffect::PlayEffect() {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  engine::Ref<engine::AudioClip> clip;
  ExtensionUtilities::TryGetRandom(_soundEffects, clip);
  _audioSource->SetClip(clip.Get());
  // Has to come before the wait: a source that is not yet playing would end the wait at once and
  // destroy the object.
  _audioSource->Play();
  WaitAndDestroy(token).Forget();
}

engine::Task<> SurfaceEffect::WaitAndDestroy(engine::CancellationToken token) {
  // Named first: GCC 12 mishandles lambda temporaries inside a co_await expression.
  std::function<bool()> playing = [source = _audioSource] { return source && source->IsPlaying(); };
  co_await engine::WaitWhile(playing, token);
  // The wait also ends on cancellation, and then the object must be left alone.
  if (!token.IsCancellationRequested()) engine::Destroy(gameObject());
}

}  // namespace game
