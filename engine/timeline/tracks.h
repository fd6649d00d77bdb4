#pragma once
// The built-in tracks.
//
// ActivationTrack (bound to a game object): the object is active while the playhead
// is inside one of the track's clips and inactive outside them. When the graph ends
// the object takes its post-playback state: Revert (as before the graph was built,
// the default), Active, Inactive or LeaveAsIs.
//
// AnimationTrack (bound to an object with an Animator): each clip's asset, an
// AnimationPlayableAsset, names a state; while the playhead is inside a clip the
// director drives the animator (its own updates stop) and puts that state at the
// clip's local time over the state's length, sending its events while playing.
// Outside every clip, and when the graph ends, the animator runs on its own again.
//
// SignalTrack: markers only (any track may carry markers).
#include <memory>
#include <string>

#include "engine/animation/log_once.h"
#include "engine/core/enum_names.h"
#include "engine/timeline/timeline_asset.h"

namespace engine {

enum class PostPlaybackState { Revert, Active, Inactive, LeaveAsIs };
ENGINE_ENUM(PostPlaybackState, Revert, Active, Inactive, LeaveAsIs)

class ActivationTrack final : public TrackAsset {
public:
  PostPlaybackState postPlaybackState = PostPlaybackState::Revert;

  template <class V>
  void Fields(V& v) {
    TrackAsset::Fields(v);
    v("postPlaybackState", postPlaybackState);
  }
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, GameObject* boundObject,
                                                      int inputCount) override;
};

class AnimationPlayableAsset final : public PlayableAsset {
public:
  std::string state;  // a state name as Animator::Play takes it
  int layer = 0;

  template <class V>
  void Fields(V& v) {
    v("state", state);
    v("layer", layer);
  }
  std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director) override;
};

class AnimationTrack final : public TrackAsset {
public:
  template <class V>
  void Fields(V& v) {
    TrackAsset::Fields(v);
  }
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, GameObject* boundObject,
                                                      int inputCount) override;
};

class SignalTrack final : public TrackAsset {
public:
  template <class V>
  void Fields(V& v) {
    TrackAsset::Fields(v);
  }
};

}  // namespace engine
