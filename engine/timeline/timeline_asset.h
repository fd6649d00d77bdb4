#pragma once
// TimelineAsset: tracks of clips and markers, loaded as a data asset and played by
// a PlayableDirector:
//
//   {"type": "TimelineAsset", "fields": {"duration": 4,
//     "tracks": [
//       {"$type": "ActivationTrack", "name": "Door", "clips": [{"start": 0, "duration": 2}]},
//       {"$type": "AnimationTrack", "name": "Hero", "clips": [{"start": 1, "duration": 2,
//         "asset": {"$type": "AnimationPlayableAsset", "state": "Wave"}}]},
//       {"$type": "SignalTrack", "name": "Cues", "markers": [{"time": 3, "signal": "Shake"}]},
//       {"$type": "FadeTrack", "name": "Fade", "clips": [{"start": 0, "duration": 1, "easeIn": 0.5,
//         "asset": {"$type": "FadeClip", "_targetAlpha": 1, "_graphic": "Title"}}]}]}}
//
// Without "duration" the timeline lasts to the end of its last clip or marker. Assets
// cannot name scene objects: a director binds each track by name (its "_bindings")
// and resolves clip references through its "_exposedReferences" (ExposedReference<T>).
// Custom tracks and clips are records registered by game code:
//   types.Record<FadeTrack, engine::TrackAsset>(); types.Record<FadeClip, engine::PlayableAsset>();
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/game_object.h"
#include "engine/timeline/playable.h"

namespace engine {

namespace detail {
// The object a director's exposed reference names; null (logged once) when the name is unknown.
GameObject* ResolveExposed(const PlayableDirector& director, const std::string& name);
}  // namespace detail

// A clip's reference to a scene object, resolved in the playing scene by name.
// Content writes the name as a string.
template <class T>
struct ExposedReference {
  std::string exposedName;

  void ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
    if (value.is_null()) {
      exposedName.clear();
      return;
    }
    if (!value.is_string()) reader.Fail(path, "expected the name of an exposed reference, got " + ContentReader::Describe(value));
    exposedName = value.get<std::string>();
  }

  // Null when unnamed, unknown, gone, or without a T.
  T* Resolve(const PlayableDirector& director) const {
    if (exposedName.empty()) return nullptr;
    GameObject* go = detail::ResolveExposed(director, exposedName);
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return go;
    else
      return go->GetComponent<T>();
  }
};

// The asset of a clip: makes the clip's behaviour when the graph is built.
class PlayableAsset {
public:
  virtual ~PlayableAsset() = default;
  virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director);
  template <class V>
  void Fields(V&) {}
};

struct TimelineClip {
  double start = 0;
  double duration = 1;
  double easeIn = 0;  // seconds of weight ramping up from 0
  double easeOut = 0;
  double clipIn = 0;     // local time at the clip's start
  double timeScale = 1;  // local time per second of the timeline
  std::string displayName;
  std::unique_ptr<PlayableAsset> asset;  // none: a plain behaviour

  double End() const { return start + duration; }

  template <class V>
  void Fields(V& v) {
    v("start", start);
    v("duration", duration);
    v("easeIn", easeIn);
    v("easeOut", easeOut);
    v("clipIn", clipIn);
    v("timeScale", timeScale);
    v("displayName", displayName);
    v("asset", asset);
  }
};

// A point in time that sends a signal to the SignalReceivers of the track's bound
// object (the director's own object when the track is unbound) as the playhead passes
// it while playing. Retroactive: also sent when a play starts past it. Emit once: not
// again after looping.
struct SignalEmitter {
  double time = 0;
  std::string signal;
  bool retroactive = false;
  bool emitOnce = false;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("signal", signal);
    v("retroactive", retroactive);
    v("emitOnce", emitOnce);
  }
};

class TrackAsset {
public:
  virtual ~TrackAsset() = default;

  std::string name;  // the key of the track's binding on a director
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<SignalEmitter> markers;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("muted", muted);
    v("clips", clips);
    v("markers", markers);
  }

  // The track's mixer, given its bound object and the number of its clips. The
  // default mixes nothing.
  virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, GameObject* boundObject,
                                                              int inputCount);
  // A clip's behaviour: its asset's, or a plain one.
  virtual std::unique_ptr<PlayableBehaviour> CreateClipBehaviour(PlayableDirector& director, const TimelineClip& clip);

  // The end of the last clip or marker.
  double End() const;
};

class TimelineAsset final : public Asset {
public:
  std::optional<double> duration;
  std::vector<std::unique_ptr<TrackAsset>> tracks;

  template <class V>
  void Fields(V& v) {
    v("duration", duration);
    v("tracks", tracks);
  }

  double Duration() const;
  // Throws std::invalid_argument for negative or non-finite times and clips that do
  // not last. Content assets are checked once loaded.
  void Validate() const;
  void OnLoaded() override { Validate(); }
};

}  // namespace engine
