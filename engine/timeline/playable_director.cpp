/*
 * Turns a timeline asset into a run-time graph, with a behaviour for each clip and a mixer for
 * each unmuted track, and drives it from the frame step. Play and Evaluate build the graph on
 * demand; AnimationStep moves time_ and has EvaluateGraph weigh the clips, run the callbacks and
 * send signals; StopGraph tears it down. Callbacks and signal reactions can stop or restart the
 * director midway, so the methods that walk the graph hold their own shared pointer to it and most
 * of them return once graph_ no longer matches.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/timeline/signal_receiver.h"

namespace engine {

// Run-time state of one track. clips and inputs share their indices, as do markers and emitted.
// The clip and marker pointers lead into the asset's vectors, so those must not grow or shrink
// while a graph exists.
struct PlayableDirector::TrackInstance {
  TrackAsset* track = nullptr;
  Ref<GameObject> binding;
  std::unique_ptr<PlayableBehaviour> mixer;
  struct Clip {
    const TimelineClip* clip = nullptr;
    std::unique_ptr<PlayableBehaviour> behaviour;
    // Starts as the clip's own eases; BuildGraph widens it where neighbours overlap.
    double blendIn = 0, blendOut = 0;
    bool playing = false;  // had OnBehaviourPlay and no pause since
  };
  std::vector<Clip> clips;
  std::vector<MixerInput> inputs;
  std::vector<const SignalEmitter*> markers;  // by time
  // Lives as long as the graph: it survives loops and pauses, and starts afresh when a stopped
  // director plays again.
  std::vector<bool> emitted;
};

struct PlayableDirector::Graph {
  std::vector<TrackInstance> tracks;
  double duration = 0;
  // Set by Play alone. A graph that was merely evaluated stays unstarted, and StopGraph then
  // leaves out OnGraphStop.
  bool started = false;
};

namespace detail {
GameObject* ResolveExposed(const PlayableDirector& director, const std::string& name) {
  const Ref<GameObject>* ref = director.exposed_.TryGet(name);
  if (!ref) {
    director.logOnce_.Write(LogLevel::Error, "exposed " + name,
                            "PlayableDirector on {0} has no exposed reference '{1}'", director.gameObject().Name(), name);
    return nullptr;
  }
  return ref->Get();
}
}  // namespace detail

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

// Runs a callback so that its exception is logged rather than passed on; one failing behaviour
// does not keep the others from their turn.
template <class F>
void PlayableDirector::Guarded(const char* callback, F&& call) {
  ComponentCallbacks::Guard(gameObject(), callback, call);
}

// ---------------------------------------------------------------- lifecycle

void PlayableDirector::Awake() {
  asset_ = assetField_.Get();
  time_ = initialTime_;
}

void PlayableDirector::OnEnable() {
  JoinAnimationStep(Group::Directors);
  // Runs on each enable, not just the first, so re-enabling the object plays the timeline again.
  if (playOnAwake_) Play();
}

void PlayableDirector::OnDisable() {
  LeaveAnimationStep();
  Stop();
}

void PlayableDirector::OnDestroy() {
  LeaveAnimationStep();
  // After OnDisable has stopped the director there is no graph left, so `stopped` is not raised a
  // second time.
  Stop();
}

void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
  if (asset == asset_) return;
  // The graph points into the old asset, so it goes before the asset changes.
  Stop();
  asset_ = asset;
  assetField_ = asset;
}

void PlayableDirector::SetTime(double time) {
  // A NaN would make every comparison with the duration false, and playback would never reach its
  // end. Other values are taken as they are, without clamping to the duration.
  if (!std::isnan(time)) time_ = time;
}

double PlayableDirector::Duration() const { return asset_ ? asset_->Duration() : 0; }

GameObject* PlayableDirector::GetGenericBinding(std::string_view track) const {
  const Ref<GameObject>* ref = bindings_.TryGet(std::string(track));
  return ref ? ref->Get() : nullptr;
}

void PlayableDirector::SetGenericBinding(std::string_view track, GameObject* object) {
  bindings_.Set(std::string(track), Ref<GameObject>(object));
  // Tracks may share a name, so the loop does not stop at the first match. Mixers are not rebuilt;
  // they meet the new object as boundObject in their next frame.
  if (graph_)
    for (TrackInstance& t : graph_->tracks)
      if (t.track->name == track) t.binding = Ref<GameObject>(object);
}

GameObject* PlayableDirector::GetReferenceValue(std::string_view name) const {
  const Ref<GameObject>* ref = exposed_.TryGet(std::string(name));
  return ref ? ref->Get() : nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, GameObject* object) {
  exposed_.Set(std::string(name), Ref<GameObject>(object));
}

// ---------------------------------------------------------------- the graph

FrameData PlayableDirector::BaseFrame(const TrackInstance& track, double deltaTime, bool playback) const {
  FrameData f;
  f.director = const_cast<PlayableDirector*>(this);
  f.boundObject = track.binding.Get();
  f.time = time_;
  f.localTime = time_;
  f.duration = graph_ ? graph_->duration : 0;
  f.deltaTime = deltaTime;
  f.evaluationType = playback ? EvaluationType::Playback : EvaluationType::Evaluate;
  return f;
}

// Needs a non-null asset_, which both callers check. On return graph_ may be empty again, because
// an OnPlayableCreate callback can stop the director.
void PlayableDirector::BuildGraph() {
  auto graph = std::make_shared<Graph>();
  graph->duration = asset_->Duration();
  for (const auto& owned : asset_->tracks) {
    TrackAsset* track = owned.get();
    // Muting is read here, so a change shows at the next build. A muted track still counts in a
    // duration derived from the tracks.
    if (!track || track->muted) continue;
    TrackInstance& t = graph->tracks.emplace_back();
    t.track = track;
    if (const Ref<GameObject>* ref = bindings_.TryGet(track->name)) t.binding = *ref;
    std::vector<const TimelineClip*> clips;
    for (const TimelineClip& c : track->clips) clips.push_back(&c);
    // Sorts pointers, leaving the asset's order alone. Being stable, it keeps clips with equal
    // starts in asset order, which decides which one a mixer sees last.
    std::stable_sort(clips.begin(), clips.end(), [](auto* a, auto* b) { return a->start < b->start; });
    for (const TimelineClip* c : clips) {
      TrackInstance::Clip& ci = t.clips.emplace_back();
      ci.clip = c;
      ci.blendIn = c->easeIn;
      ci.blendOut = c->easeOut;
      Guarded("CreateClipBehaviour", [&] { ci.behaviour = track->CreateClipBehaviour(*this, *c); });
      // The factory may have thrown or returned null. Later loops call the behaviour without a
      // check, so a plain one fills the gap.
      if (!ci.behaviour) ci.behaviour = std::make_unique<PlayableBehaviour>();
    }
    // Overlapping clips cross-fade over their overlap.
    for (std::size_t i = 1; i < t.clips.size(); ++i) {
      // With clips at 0 to 2 and 1.5 to 4 the overlap is 0.5: the first fades out and the second
      // fades in over it, and at 1.75 both weigh 0.5.
      double overlap = t.clips[i - 1].clip->End() - t.clips[i].clip->start;
      if (overlap <= 0) continue;
      // A clip lying inside its neighbour would give too long a fade: for 0 to 10 and 2 to 3 the
      // difference is 8, cut to the inner clip's 1.
      overlap = std::min({overlap, t.clips[i].clip->duration, t.clips[i - 1].clip->duration});
      t.clips[i].blendIn = std::max(t.clips[i].blendIn, overlap);
      t.clips[i - 1].blendOut = std::max(t.clips[i - 1].blendOut, overlap);
    }
    Guarded("CreateTrackMixer",
            [&] { t.mixer = track->CreateTrackMixer(*this, t.binding.Get(), static_cast<int>(t.clips.size())); });
    if (!t.mixer) t.mixer = std::make_unique<PlayableBehaviour>();
    t.inputs.resize(t.clips.size());
    for (const SignalEmitter& m : track->markers) t.markers.push_back(&m);
    std::stable_sort(t.markers.begin(), t.markers.end(), [](auto* a, auto* b) { return a->time < b->time; });
    t.emitted.assign(t.markers.size(), false);
  }
  // Published before OnPlayableCreate, so that BaseFrame finds the duration and a Stop from a
  // callback has a graph to tear down.
  graph_ = graph;
  for (TrackInstance& t : graph->tracks) {
    FrameData f = BaseFrame(t, 0, false);
    for (auto& c : t.clips) Guarded("OnPlayableCreate", [&] { c.behaviour->OnPlayableCreate(f); });
    Guarded("OnPlayableCreate", [&] { t.mixer->OnPlayableCreate(f); });
    if (graph_ != graph) return;
  }
}

// Each track goes through weights, play and pause callbacks, clip frames and then its mixer.
// `from` matters for signals alone; everything else looks at time_, which the caller has already
// set.
void PlayableDirector::EvaluateGraph(double from, bool inclusive, double deltaTime, bool playback, bool wrapped) {
  std::shared_ptr<Graph> graph = graph_;  // callbacks may stop the director
  // A copy, so SetTime from a callback does not shift the weights or the signal window midway.
  const double t = time_;
  const bool atEnd = t >= graph->duration;
  for (std::size_t ti = 0; ti < graph->tracks.size(); ++ti) {
    TrackInstance& track = graph->tracks[ti];
    FrameData base = BaseFrame(track, deltaTime, playback);
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      auto& c = track.clips[i];
      const TimelineClip& clip = *c.clip;
      double end = clip.End();
      // For a timeline of 4, a clip from 2 to 4 is still active at 4, while one from 0 to 2 is
      // already inactive at 2.
      bool active = t >= clip.start && (t < end || (atEnd && end >= graph->duration && t <= end));
      float weight = 0;
      if (active) {
        double w = 1;
        if (c.blendIn > 0 && t - clip.start < c.blendIn) w = (t - clip.start) / c.blendIn;
        // The lower of the two ramps wins where they meet. At its very end a fading clip has
        // weight 0 yet is still active, so mixers must not take one for the other.
        if (c.blendOut > 0 && end - t < c.blendOut) w = std::min(w, (end - t) / c.blendOut);
        weight = static_cast<float>(std::clamp(w, 0.0, 1.0));
      }
      MixerInput& in = track.inputs[i];
      in.weight = weight;
      in.active = active;
      // Filled in for inactive clips too, where it may lie outside the clip. With start 1,
      // timeScale 2 and clipIn 0.5, a playhead at 2 gives 2.5.
      in.localTime = (t - clip.start) * clip.timeScale + clip.clipIn;
      in.behaviour = c.behaviour.get();
      in.clip = &clip;
    }
    // A clip's own frame: the track's with the clip's time, duration and weight.
    auto clipFrame = [&base](const MixerInput& in) {
      FrameData f = base;
      f.localTime = in.localTime;
      f.duration = in.clip->duration;
      f.weight = in.weight;
      return f;
    };
    // Clip play and pause follow the playhead while the director plays.
    for (std::size_t i = 0; i < track.clips.size() && playing_; ++i) {
      auto& c = track.clips[i];
      const MixerInput& in = track.inputs[i];
      if (in.active == c.playing) continue;
      FrameData f = clipFrame(in);
      // Set before the callback: if OnBehaviourPlay pauses the director, PauseBehaviours then sees
      // this clip as playing and pauses it as well.
      c.playing = in.active;
      if (in.active)
        Guarded("OnBehaviourPlay", [&] { c.behaviour->OnBehaviourPlay(f); });
      else
        Guarded("OnBehaviourPause", [&] { c.behaviour->OnBehaviourPause(f); });
      if (graph_ != graph) return;
    }
    for (const MixerInput& in : track.inputs) {
      if (!in.active) continue;
      FrameData f = clipFrame(in);
      Guarded("ProcessFrame", [&] { in.behaviour->ProcessFrame(f, {}); });
      if (graph_ != graph) return;
    }
    // Comes after the clips, so a mixer can use what they worked out. It runs even when no clip is
    // active, which lets it undo its effect in gaps.
    Guarded("ProcessFrame", [&] { track.mixer->ProcessFrame(base, track.inputs); });
    if (graph_ != graph) return;
  }
  if (!playback) return;
  // Signals wait until the tracks have been evaluated, so reactions meet the finished frame.
  for (TrackInstance& track : graph->tracks) {
    if (track.markers.empty()) continue;
    bool retroactive = inclusive;  // the first window of a play also sends retroactive markers
    if (wrapped) {
      // With a duration of 4, a step of 0.5 from 3.8 lands on 0.3 and sends the markers in (3.8,
      // 4], then those in [0, 0.3].
      EmitSignals(track, from, graph->duration, inclusive, retroactive);
      if (graph_ != graph) return;
      EmitSignals(track, 0, t, true, false);
    } else {
      EmitSignals(track, from, t, inclusive, retroactive);
    }
    if (graph_ != graph) return;
  }
}

void PlayableDirector::EmitSignals(TrackInstance& track, double from, double to, bool inclusive, bool retroactive) {
  std::shared_ptr<Graph> graph = graph_;
  GameObject* target = track.binding.Get();
  // A track that was never bound falls back to the director's object; one whose bound object is
  // gone has no target.
  if (!target) target = track.binding.IsSet() ? nullptr : &gameObject();
  for (std::size_t i = 0; i < track.markers.size(); ++i) {
    const SignalEmitter& m = *track.markers[i];
    // Leaving out the start keeps a marker on the border of two steps from going out twice: at 1.0
    // it belongs to (0.9, 1.0] and not to (1.0, 1.1].
    bool passed = (m.time > from || (inclusive && m.time == from)) && m.time <= to;
    if (!passed && !(retroactive && m.retroactive && m.time < from)) continue;
    if (m.emitOnce && track.emitted[i]) continue;
    // Marked before the target is checked, so an emit-once marker is used up even when nobody
    // receives it.
    track.emitted[i] = true;
    if (!target) continue;
    for (SignalReceiver* r : target->GetComponents<SignalReceiver>()) {
      r->Receive(m.signal);
      if (graph_ != graph) return;
    }
  }
}

// Callers clear playing_ first, so a Pause from one of these callbacks does nothing. Mixers are
// told regardless of whether a clip was playing.
void PlayableDirector::PauseBehaviours(Graph& graph) {
  for (TrackInstance& t : graph.tracks) {
    FrameData base = BaseFrame(t, 0, false);
    for (auto& c : t.clips) {
      if (!c.playing) continue;
      c.playing = false;
      Guarded("OnBehaviourPause", [&] { c.behaviour->OnBehaviourPause(base); });
    }
    Guarded("OnBehaviourPause", [&] { t.mixer->OnBehaviourPause(base); });
  }
}

// Sends pause, graph stop and destroy in that order, finishing graph stop on all tracks before
// destroying any. While stopping_ is set, nested calls to Stop, Play and Evaluate return at once.
bool PlayableDirector::StopGraph() {
  if (!graph_ || stopping_) return false;
  stopping_ = true;
  std::shared_ptr<Graph> graph = graph_;
  if (playing_) {
    playing_ = false;
    PauseBehaviours(*graph);
  }
  for (TrackInstance& t : graph->tracks) {
    FrameData base = BaseFrame(t, 0, false);
    if (graph->started) {
      for (auto& c : t.clips) Guarded("OnGraphStop", [&] { c.behaviour->OnGraphStop(base); });
      Guarded("OnGraphStop", [&] { t.mixer->OnGraphStop(base); });
    }
  }
  for (TrackInstance& t : graph->tracks) {
    FrameData base = BaseFrame(t, 0, false);
    for (auto& c : t.clips) Guarded("OnPlayableDestroy", [&] { c.behaviour->OnPlayableDestroy(base); });
    Guarded("OnPlayableDestroy", [&] { t.mixer->OnPlayableDestroy(base); });
  }
  // Dropped after the callbacks, which still see a valid graph, its duration and the time of the
  // stop.
  graph_.reset();
  playing_ = false;
  firstFrame_ = fresh_ = false;
  time_ = initialTime_;
  // Cleared before Stop raises its event, so a handler may call Play again.
  stopping_ = false;
  return true;
}

// ---------------------------------------------------------------- controls

void PlayableDirector::Play() {
  if (!asset_ || playing_ || stopping_) return;
  if (!graph_) BuildGraph();
  std::shared_ptr<Graph> graph = graph_;
  if (!graph) return;
  if (!graph->started) {
    // Set first, so a Stop from OnGraphStart still sends OnGraphStop. Resuming after a pause skips
    // this block.
    graph->started = true;
    for (TrackInstance& t : graph->tracks) {
      FrameData base = BaseFrame(t, 0, false);
      for (auto& c : t.clips) Guarded("OnGraphStart", [&] { c.behaviour->OnGraphStart(base); });
      Guarded("OnGraphStart", [&] { t.mixer->OnGraphStart(base); });
      if (graph_ != graph) return;
    }
  }
  playing_ = true;
  firstFrame_ = true;
  fresh_ = true;
  // Only mixers hear of the play here; clips get OnBehaviourPlay from EvaluateGraph once the
  // playhead is in them.
  for (TrackInstance& t : graph->tracks) {
    FrameData base = BaseFrame(t, 0, true);
    Guarded("OnBehaviourPlay", [&] { t.mixer->OnBehaviourPlay(base); });
    if (graph_ != graph || !playing_) return;
  }
  played.Raise(*this);
}

void PlayableDirector::Pause() {
  if (!playing_ || !graph_) return;
  // The graph and time_ stay, which is what lets Play resume from here.
  playing_ = false;
  std::shared_ptr<Graph> graph = graph_;
  PauseBehaviours(*graph);
  paused.Raise(*this);
}

void PlayableDirector::Stop() {
  if (StopGraph()) stopped.Raise(*this);
}

void PlayableDirector::Evaluate() {
  if (!asset_ || stopping_) return;
  if (!graph_) BuildGraph();
  if (!graph_) return;
  EvaluateGraph(time_, false, 0, false, false);
  fresh_ = false;
}

void PlayableDirector::AnimationStep(const Clock& clock) {
  if (!playing_ || !graph_ || updateMode_ == DirectorUpdateMode::Manual || IsDestroying() || !IsActiveAndEnabled())
    return;
  double dt = 0;
  if (firstFrame_)
    firstFrame_ = false;
  else
    dt = updateMode_ == DirectorUpdateMode::GameTime ? clock.DeltaTime() : clock.UnscaledDeltaTime();
  const double from = time_;
  const bool inclusive = fresh_;
  fresh_ = false;
  const double duration = graph_->duration;
  // With a duration of 4, a step of 0.2 from 3.9 is cut to 4 under None and Hold. Hold then
  // repeats the empty window (4, 4], so no signal goes out again.
  double to = from + dt;
  bool wrapped = false, ended = false;
  if (to >= duration) {
    switch (wrapMode_) {
      case DirectorWrapMode::None:
        to = duration;
        ended = true;
        break;
      case DirectorWrapMode::Hold:
        to = duration;
        break;
      case DirectorWrapMode::Loop:
        // A zero duration would make fmod return NaN, and a step of 0 has not passed the end, so
        // both stay at the end instead of wrapping.
        if (duration > 0 && dt > 0) {
          to = std::fmod(to, duration);
          wrapped = true;
        } else {
          to = duration;
        }
        break;
    }
  }
  time_ = to;
  std::shared_ptr<Graph> graph = graph_;
  EvaluateGraph(from, inclusive, dt, true, wrapped);
  // A callback may have stopped, restarted or paused the director in this very frame; its choice
  // then stands.
  if (ended && graph_ == graph && playing_) {
    // Raised from the loop: a handler's exception is logged, not passed on.
    if (StopGraph()) Guarded("stopped", [&] { stopped.Raise(*this); });
  }
}

}  // namespace engine
