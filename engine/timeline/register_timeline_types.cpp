/*
 * Enters the timeline's asset, records and components in a type registry, so that content can name
 * them by type.
 */
#include "engine/timeline/register_timeline_types.h"

#include "engine/scene/type_registry.h"
#include "engine/timeline/camera_brain.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/tracks.h"

namespace engine {

void RegisterTimelineTypes(TypeRegistry& types) {
  types.Asset<TimelineAsset>();
  types.Record<TrackAsset>();
  // The second type argument names the base record, which is registered above it; further tracks
  // and playable assets follow the same pattern.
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
