#pragma once
// SurfaceIdentifier names the surface of an object; SurfaceEffect is a one-shot
// sound object for surface hits.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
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

// Plays one random clip of _soundEffects and then destroys its own scene object;
// destroying the object first cancels the wait. Until the engine has audio
// sources, the clip's length on the unscaled clock stands for its playing time.
class SurfaceEffect : public engine::Component {
public:
  void PlayEffect();
  // The clip of the running effect, null when none plays.
  engine::AudioClip* CurrentClip() const { return playing_ ? clip_.Get() : nullptr; }
  bool IsPlaying() const { return playing_; }
  void SetSoundEffects(std::vector<engine::Ref<engine::AudioClip>> clips) { _soundEffects = std::move(clips); }

  template <class V>
  void Fields(V& v) {
    v("_soundEffects", _soundEffects);
  }

protected:
  void Update() override;

private:
  std::vector<engine::Ref<engine::AudioClip>> _soundEffects;
  engine::Ref<engine::AudioClip> clip_;
  bool playing_ = false;
  double remaining_ = 0;
};

}  // namespace game
