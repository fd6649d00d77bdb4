#pragma once
// PlayableDirector: plays a TimelineAsset on the objects of its scene.
//
//   {"type": "PlayableDirector", "fields": {"_playableAsset": {"$asset": "Timelines/Intro"},
//     "_wrapMode": "None", "_timeUpdateMode": "GameTime", "_playOnAwake": false,
//     "_bindings": {"Door": {"$ref": "House/Door"}, "Hero": {"$ref": "Hero"}},
//     "_exposedReferences": {"Title": {"$ref": "Canvas/Title"}}}}
//
// Time: GameTime advances by the scaled delta in frame step 6 (so a time-scale pause
// holds it, with no callbacks), UnscaledGameTime by the unscaled delta, Manual not at
// all (set the time and Evaluate). A director played before step 6 shows its time in
// that frame's step and advances from the next one.
// End: with wrap mode None the director evaluates its last frame and stops (raising
// `stopped`); Hold stays on the last frame and Loop starts over, both still playing.
// A clip covers [start, end); one that ends where the timeline ends also covers the end.
// Stop() raises `stopped` when there was a graph (playing, paused or evaluated), and
// puts the time back to the initial time. Disabling or destroying the director stops it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/log_once.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/timeline_asset.h"

namespace engine {

enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
ENGINE_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual)

enum class DirectorWrapMode { None, Hold, Loop };
ENGINE_ENUM(DirectorWrapMode, None, Hold, Loop)

enum class PlayState { Paused, Playing };
ENGINE_ENUM(PlayState, Paused, Playing)

class PlayableDirector final : public Component, public FrameAnimated {
public:
  PlayableDirector();
  ~PlayableDirector() override;

  template <class V>
  void Fields(V& v) {
    v("_playableAsset", assetField_);
    v("_playOnAwake", playOnAwake_);
    v("_timeUpdateMode", updateMode_);
    v("_wrapMode", wrapMode_);
    v("_initialTime", initialTime_);
    v("_bindings", bindings_);
    v("_exposedReferences", exposed_);
  }

  TimelineAsset* GetPlayableAsset() const { return asset_; }
  // Stops a running graph first.
  void SetPlayableAsset(TimelineAsset* asset);

  double Time() const { return time_; }
  // Takes effect at the next evaluation; a non-number is ignored.
  void SetTime(double time);
  double InitialTime() const { return initialTime_; }
  double Duration() const;
  PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  bool IsPlaying() const { return playing_; }
  bool IsGraphValid() const { return graph_ != nullptr; }

  DirectorUpdateMode TimeUpdateMode() const { return updateMode_; }
  void SetTimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }
  DirectorWrapMode ExtrapolationMode() const { return wrapMode_; }
  void SetExtrapolationMode(DirectorWrapMode mode) { wrapMode_ = mode; }
  bool PlayOnAwake() const { return playOnAwake_; }

  // Builds the graph if needed and plays from the current time; nothing without an
  // asset, while already playing, or from a callback of a stop in progress.
  void Play();
  void Pause();
  void Resume() { Play(); }
  void Stop();
  // Evaluates the graph at the current time now (building it if needed), without
  // advancing, signals or clip play and pause callbacks.
  void Evaluate();

  // The object bound to a track by name (null when none); setting it applies at once.
  GameObject* GetGenericBinding(std::string_view track) const;
  void SetGenericBinding(std::string_view track, GameObject* object);
  GameObject* GetReferenceValue(std::string_view name) const;
  void SetReferenceValue(std::string_view name, GameObject* object);

  Event<PlayableDirector&> played;
  Event<PlayableDirector&> paused;
  Event<PlayableDirector&> stopped;

  void AnimationStep(const Clock& clock) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend GameObject* detail::ResolveExposed(const PlayableDirector&, const std::string&);
  struct Graph;
  struct TrackInstance;

  void BuildGraph();
  // Evaluates every track at time_; with `playback`, signals in (from, to] (or [from, to]
  // when `inclusive`) go out, and a wrap sends (from, end] then [0, to].
  void EvaluateGraph(double from, bool inclusive, double deltaTime, bool playback, bool wrapped);
  void EmitSignals(TrackInstance& track, double from, double to, bool inclusive, bool retroactive);
  void PauseBehaviours(Graph& graph);
  // Stops and destroys the graph; false when another stop is running or there is none.
  bool StopGraph();
  template <class F>
  void Guarded(const char* callback, F&& call);
  FrameData BaseFrame(const TrackInstance& track, double deltaTime, bool playback) const;

  Ref<TimelineAsset> assetField_;
  TimelineAsset* asset_ = nullptr;
  bool playOnAwake_ = false;
  DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
  DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
  double initialTime_ = 0;
  OrderedMap<std::string, Ref<GameObject>> bindings_;
  OrderedMap<std::string, Ref<GameObject>> exposed_;

  std::shared_ptr<Graph> graph_;
  double time_ = 0;
  bool playing_ = false;
  bool firstFrame_ = false;   // played since the last step: evaluate without advancing
  bool fresh_ = false;        // the next playback window includes its start
  bool stopping_ = false;
  mutable LogOnce logOnce_;
};

}  // namespace engine
