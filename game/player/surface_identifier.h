#pragma once
// SurfaceIdentifier names the surface of an object; SurfaceEffect is a one-shot
// sound object for surface hits.
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/surface_data.h"

namespace game {

struct SurfaceInfo {
  engine::Ref<engine::Material> SurfaceMaterial;
  engine::Ref<game::SurfaceData> SurfaceData;

  template <class V>
  void Fields(V& v) {
    v("SurfaceMaterial", SurfaceMaterial);
    v("SurfaceData", SurfaceData);
  }
};

class SurfaceIdentifier : public engine::Component {
public:
  // The first of the per-material infos on a non-convex mesh, otherwise the single info.
  // With the per-material list selected but empty, an empty info.
  SurfaceInfo GetSurfaceInfo() const;

  template <class V>
  void Fields(V& v) {
    v("_surfaceInfo", _surfaceInfo);
    v("_surfaceInfos", _surfaceInfos);
    v("_nonConvexMeshColliderEnabled", _nonConvexMeshColliderEnabled);
  }

private:
  SurfaceInfo _surfaceInfo;
  std::vector<SurfaceInfo> _surfaceInfos;
  bool _nonConvexMeshColliderEnabled = false;
};

// Plays one random clip of _soundEffects and then destroys its own scene object
// once the audio source has stopped playing (checked each frame); destroying the
// object first cancels the wait.
class SurfaceEffect : public engine::Component {
public:
  // Renews the running effect: a random clip of _soundEffects plays on the audio
  // source; when it has played, the effect's object is destroyed.
  void PlayEffect();
  void SetSoundEffects(std::vector<engine::Ref<engine::AudioClip>> clips) { _soundEffects = std::move(clips); }
  void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }

  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
    v("_soundEffects", _soundEffects);
  }

protected:
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Task<> WaitAndDestroy(engine::CancellationToken token);

  engine::Ref<engine::AudioSource> _audioSource;
  std::vector<engine::Ref<engine::AudioClip>> _soundEffects;
  CancellationSource _token;
};

}  // namespace game
