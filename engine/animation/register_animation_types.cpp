#include "engine/animation/register_animation_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animation/rig.h"
#include "engine/scene/type_registry.h"
#include "engine/timeline/camera_brain.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/tracks.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Asset<AnimatorController>();
  types.Component<Animator>();
  types.Component<LegacyAnimation>();
  types.Component<Rig>();

  types.Asset<TimelineAsset>();
  types.Record<TrackAsset>();
  types.Record<ActivationTrack, TrackAsset>();
  types.Record<AnimationTrack, TrackAsset>();
  types.Record<SignalTrack, TrackAsset>();
  types.Record<PlayableAsset>();
  types.Record<AnimationPlayableAsset, PlayableAsset>();
  types.Component<PlayableDirector>();
  types.Component<SignalReceiver>();
  types.Component<VirtualCamera>();
  types.Component<CameraBrain>();
}

}  // namespace engine
