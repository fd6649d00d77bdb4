#pragma once
// The run-time side of a timeline: behaviours made for each clip and one mixer per
// track, which a PlayableDirector creates when it builds its graph, evaluates and
// calls back. Game code derives from PlayableBehaviour for custom tracks.
#include <span>

namespace engine {

class GameObject;
class PlayableDirector;
class PlayableBehaviour;
struct TimelineClip;

enum class EvaluationType {
  Evaluate,  // an explicit Evaluate() or a graph evaluated while not advancing
  Playback,  // the director advancing by itself
};

struct FrameData {
  PlayableDirector* director = nullptr;
  GameObject* boundObject = nullptr;  // the track's bound object, or null
  double time = 0;                    // the director's time
  double localTime = 0;               // a clip's own time (clip-in and time scale applied); mixers: the director's
  double duration = 0;                // a clip's duration; mixers: the timeline's
  double deltaTime = 0;               // the time advanced since the previous evaluation
  float weight = 1;                   // a clip's weight; mixers: 1
  EvaluationType evaluationType = EvaluationType::Evaluate;
};

// One clip of a track as its mixer sees it, in the track's clip order (by start).
struct MixerInput {
  float weight = 0;       // 0 outside the clip; ramps over ease-in, ease-out and overlaps
  bool active = false;    // the playhead is inside the clip
  double localTime = 0;
  PlayableBehaviour* behaviour = nullptr;
  const TimelineClip* clip = nullptr;

  template <class T>
  T* As() const {
    return dynamic_cast<T*>(behaviour);
  }
};

// Callbacks, in the order a graph sees them:
//   OnPlayableCreate when the graph is built (Play or Evaluate on a director without one);
//   OnGraphStart at the graph's first Play;
//   OnBehaviourPlay: mixers at each Play or resume; clips when the playhead enters them
//     while the director plays;
//   ProcessFrame at each evaluation (clips while the playhead is inside, mixers always,
//     after their clips);
//   OnBehaviourPause: mixers at Pause() and Stop(); clips when the playhead leaves them
//     and at Pause()/Stop() while inside;
//   OnGraphStop then OnPlayableDestroy when the director stops (also at its end, when
//     disabled and when destroyed).
// Each call is guarded: an exception is logged naming the director's object and the
// callback, and the next call goes on.
class PlayableBehaviour {
public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnPlayableCreate(const FrameData&) {}
  virtual void OnGraphStart(const FrameData&) {}
  virtual void OnGraphStop(const FrameData&) {}
  virtual void OnBehaviourPlay(const FrameData&) {}
  virtual void OnBehaviourPause(const FrameData&) {}
  // `inputs` is empty for a clip's behaviour.
  virtual void ProcessFrame(const FrameData&, std::span<const MixerInput> /*inputs*/) {}
  virtual void OnPlayableDestroy(const FrameData&) {}
};

}  // namespace engine
