/*
 * Plays a JSON timeline in a running engine and checks what its director does frame by frame. The
 * fixture writes the timeline, a controller and two scenes to a temporary directory, registers the
 * types they name, loads the first scene and keeps pointers into it. Recording behaviours append
 * to two global logs, one for callbacks and one for ProcessFrame, which the tests compare with
 * exact strings, so the wording of a pushed line is part of what is tested. The first frame after
 * Play shows time 0, so n frames reach (n - 1) / 60 seconds.
 */
#include "engine/timeline/playable_director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/timeline/register_timeline_types.h"
#include "engine/timeline/signal_receiver.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace director_test {

// Global because the engine creates the recording objects from JSON, so a test holds no instance
// to ask. Load clears both logs, and this one keeps behaviours, notes and the stopped event in the
// order they happened.
std::vector<std::string> g_log;
// ProcessFrame calls, kept apart: they come every frame.
std::vector<std::string> g_frames;

class RecordingBehaviour : public PlayableBehaviour {
public:
  explicit RecordingBehaviour(std::string name) : name_(std::move(name)) {}
  void OnPlayableCreate(const FrameData&) override { g_log.push_back(name_ + " create"); }
  void OnGraphStart(const FrameData&) override { g_log.push_back(name_ + " start"); }
  void OnGraphStop(const FrameData&) override { g_log.push_back(name_ + " stop"); }
  void OnBehaviourPlay(const FrameData&) override { g_log.push_back(name_ + " play"); }
  void OnBehaviourPause(const FrameData&) override { g_log.push_back(name_ + " pause"); }
  void OnPlayableDestroy(const FrameData&) override { g_log.push_back(name_ + " destroy"); }
  // Writes the name, the time, then one weight per input: two clips at 0.75 s give "mixer 0.75 0.5
  // 0.5". Tests read g_frames.back() as the mixer's line, which relies on the mixer being
  // processed after its clips.
  void ProcessFrame(const FrameData& f, std::span<const MixerInput> inputs) override {
    std::string line = name_ + Format(" {0}", f.time);
    for (const MixerInput& in : inputs) line += Format(" {0}", in.weight);
    g_frames.push_back(line);
  }
  // Not owned. CreateBehaviour fills it, and it stays null when the reference gives no object.
  GameObject* target = nullptr;

private:
  std::string name_;
};

class RecordingClip : public PlayableAsset {
public:
  std::string label;
  ExposedReference<GameObject> _target;
  // The strings are the JSON keys and must match the timelines below. "_target" holds a name such
  // as "Door", which the director looks up in its _exposedReferences when the behaviour is
  // created.
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("_target", _target);
  }
  std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director) override {
    auto b = std::make_unique<RecordingBehaviour>("clip " + label);
    b->target = _target.Resolve(director);
    // Clip b in kTimeline has no _target and so adds no line here; clip a logs "clip a resolved
    // Door".
    if (b->target) g_log.push_back("clip " + label + " resolved " + b->target->Name());
    return b;
  }
};

class RecordingTrack : public TrackAsset {
public:
  template <class V>
  void Fields(V& v) {
    TrackAsset::Fields(v);
  }
  // The input count is the number of clips on the track, 2 for "Rec". A null bound object is
  // logged as "nothing".
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, GameObject* bound, int inputs) override {
    g_log.push_back(Format("mixer of {0} inputs on {1}", inputs, bound ? bound->Name() : "nothing"));
    return std::make_unique<RecordingBehaviour>("mixer");
  }
};

// Called by name from data: the End reaction calls it on Director with "end", and the event of the
// Wave state on Hero with "wave". Calls() filters on the "note " prefix.
class Notes : public Component {
public:
  void Note(std::string text) { g_log.push_back("note " + text); }
};

// Clip a covers 0..1 and clip b 0.5..1.5, so they overlap for half a second; the Door clip covers
// 0.25..0.75. The End marker sits exactly where clip b ends, which lets a test check the order of
// events at the end.
const char* kTimeline = R"({"type": "TimelineAsset", "fields": {"tracks": [
  {"$type": "RecordingTrack", "name": "Rec", "clips": [
    {"start": 0, "duration": 1, "asset": {"$type": "RecordingClip", "label": "a", "_target": "Door"}},
    {"start": 0.5, "duration": 1, "asset": {"$type": "RecordingClip", "label": "b"}}]},
  {"$type": "ActivationTrack", "name": "Door", "clips": [{"start": 0.25, "duration": 0.5}]},
  {"$type": "SignalTrack", "name": "Cues", "markers": [{"time": 0.5, "signal": "Half"}, {"time": 1.5, "signal": "End"}]},
  {"$type": "AnimationTrack", "name": "Hero", "clips": [{"start": 0, "duration": 1,
    "asset": {"$type": "AnimationPlayableAsset", "state": "Wave"}}]}]}})";

const char* kController = R"({"type": "AnimatorController", "fields": {"layers": [{"name": "Base", "states": [
  {"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 0.5, "events": [{"time": 0.5, "function": "Note", "argument": "wave"}]}]}]}})";

class DirectorFixture : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Load(kTimeline)); }

  // Tests call this again to swap the timeline; the scene, and so its bindings, stay the same. It
  // returns false when the scene does not load, and then director_, door_ and hero_ must not be
  // used, since they may still point into the engine destroyed here.
  bool Load(const std::string& timeline) {
    g_log.clear();
    g_frames.clear();
    // The assignment alone would build the new engine while the old one still existed.
    engine_.reset();
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("assets/Timelines/Intro.json", timeline);
      dir.Write("assets/Controllers/Hero.json", kController);
      dir.Write("Scenes/B.json", R"({"objects": []})");
      dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Director", "components": [
          {"type": "PlayableDirector", "fields": {"_playableAsset": {"$asset": "Timelines/Intro"},
            "_bindings": {"Rec": {"$ref": "Door"}, "Door": {"$ref": "Door"}, "Hero": {"$ref": "Hero"}},
            "_exposedReferences": {"Door": {"$ref": "Door"}}}},
          {"type": "SignalReceiver", "fields": {"_reactions": [
            {"signal": "End", "reaction": [{"target": {"$ref": "Director"}, "method": "Note", "argument": "end"}]}]}},
          {"type": "Notes"}]},
        {"name": "Door"},
        {"name": "Hero", "components": [{"type": "Animator", "fields": {"_controller": {"$asset": "Controllers/Hero"}}},
                                        {"type": "Notes"}]}]})");
    });
    // Registration has to come before LoadScene, because the scene and the timeline refer to these
    // types, and to the Note method, by name.
    TypeRegistry& types = (*engine_)->Types();
    RegisterAnimationTypes(types);
    RegisterTimelineTypes(types);
    types.Record<RecordingTrack, TrackAsset>();
    types.Record<RecordingClip, PlayableAsset>();
    types.Component<Notes>();
    types.Method<Notes>("Note", &Notes::Note);
    Scene* scene = (*engine_)->Scenes().LoadScene("Scenes/A");
    if (!scene) return false;
    // The results of Find are used unchecked, so the scene text must keep objects named Director,
    // Door and Hero.
    director_ = scene->Find("Director")->GetComponent<PlayableDirector>();
    door_ = scene->Find("Door");
    hero_ = scene->Find("Hero")->GetComponent<Animator>();
    // The time is read inside the handler: "stopped at 0" after playback has reached 1.5 s shows
    // that the director rewinds before it raises the event.
    stoppedToken_ = director_->stopped.Subscribe([](PlayableDirector& d) {
      g_log.push_back(Format("stopped at {0}", d.Time()));
    });
    return true;
  }

  // The callbacks of the recording track: no graph creation lines, no notes.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, so the last condition is a prefix test.
    // Start, play, pause, stop, destroy and "stopped at" lines remain.
    for (const std::string& s : g_log)
      if (s.find(" create") == std::string::npos && s.find("mixer of") == std::string::npos &&
          s.find("resolved") == std::string::npos && s.rfind("note ", 0) != 0)
        out.push_back(s);
    return out;
  }
  // Compares whole lines, so Count("stopped at 0") does not count a stop at another time.
  int Count(const std::string& line) const { return static_cast<int>(std::count(g_log.begin(), g_log.end(), line)); }

  // Owns the scene that the three pointers below point into.
  std::unique_ptr<testing_support::TestEngine> engine_;
  PlayableDirector* director_ = nullptr;
  GameObject* door_ = nullptr;
  Animator* hero_ = nullptr;
  EventToken stoppedToken_;
};

// Clip b ends at 0.5 + 1 = 1.5, the time of the End marker too; the timeline states no duration of
// its own. Loading the scene does not start playback.
TEST_F(DirectorFixture, DurationComesFromTheLastClipOrMarker) {
  EXPECT_DOUBLE_EQ(director_->Duration(), 1.5);
  EXPECT_FALSE(director_->IsPlaying());
  EXPECT_EQ(director_->State(), PlayState::Paused);
}

struct WrapCase {
  DirectorWrapMode mode;
  int stops;
  bool playingAfter;
};

// DirectorFixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class WrapModes : public DirectorFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, OnlyNoneStopsAndOnlyOnce) {
  director_->SetExtrapolationMode(GetParam().mode);
  director_->Play();
  (*engine_)->RunFrames(300);  // five seconds of a 1.5 s timeline
  // The 300 frames reach 299 / 60 = 4.98 s. None has stopped at 1.5 and must not stop again, Hold
  // stays at 1.5 but still counts as playing, and Loop has wrapped three times and stands near
  // 0.48.
  EXPECT_EQ(Count("stopped at 0"), GetParam().stops);
  EXPECT_EQ(director_->IsPlaying(), GetParam().playingAfter);
  if (GetParam().mode == DirectorWrapMode::Hold) {
    EXPECT_DOUBLE_EQ(director_->Time(), 1.5);
  }
  if (GetParam().mode == DirectorWrapMode::Loop) {
    EXPECT_LT(director_->Time(), 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Director, WrapModes,
                         ::testing::Values(WrapCase{DirectorWrapMode::None, 1, false}, WrapCase{DirectorWrapMode::Hold, 0, true},
                                           WrapCase{DirectorWrapMode::Loop, 0, true}),
                         [](const auto& info) { return EnumName(info.param.mode); });

TEST_F(DirectorFixture, NoneStopsInTheFrameThatReachesTheEndAfterShowingIt) {
  director_->Play();
  (*engine_)->RunFrames(90);  // the first frame shows time 0; 89 more reach 1.48 s
  EXPECT_TRUE(director_->IsPlaying());
  // Emptied so that back() can only come from the 91st frame, the one that reaches 90 / 60 = 1.5
  // s.
  g_frames.clear();
  (*engine_)->RunFrames(1);
  EXPECT_FALSE(director_->IsPlaying());
  ASSERT_FALSE(g_frames.empty());
  EXPECT_EQ(g_frames.back(), "mixer 1.5 0 1");  // the last frame at the end, the second clip still in
  EXPECT_EQ(Count("stopped at 0"), 1);
  EXPECT_DOUBLE_EQ(director_->Time(), 0);
}

// Play, Pause and Stop run their callbacks before they return, since no frame passes before the
// comparisons. Play makes the clip behaviours, then the mixer, then runs create and start for
// each. Only the mixer plays at once; a clip waits for a frame whose time lies inside it.
TEST_F(DirectorFixture, CustomTrackCallbacksFollowPlayPauseAndStop) {
  director_->Play();
  EXPECT_EQ(g_log, (std::vector<std::string>{"clip a resolved Door", "mixer of 2 inputs on Door", "clip a create",
                                             "clip b create", "mixer create", "clip a start", "clip b start",
                                             "mixer start", "mixer play"}));
  g_log.clear();
  (*engine_)->RunFrames(31);  // 0.5 s: the second clip starts
  // Uses Calls() because Wave's event at 0.25 s has put "note wave" into g_log by now.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clip a play", "clip b play"}));
  g_log.clear();
  director_->Pause();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clip a pause", "clip b pause", "mixer pause"}));
  g_log.clear();
  (*engine_)->RunFrames(5);
  EXPECT_TRUE(Calls().empty());
  director_->Play();
  (*engine_)->RunFrames(1);
  // The mixer resumes before its clips, the reverse of pausing. No start lines appear, so Pause
  // has kept the graph.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"mixer play", "clip a play", "clip b play"}));
  g_log.clear();
  director_->Stop();
  // Stopping a playing graph goes through pause, stop and destroy, each for the clips before the
  // mixer, and raises stopped last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clip a pause", "clip b pause", "mixer pause", "clip a stop", "clip b stop",
                                               "mixer stop", "clip a destroy", "clip b destroy", "mixer destroy",
                                               "stopped at 0"}));
  g_log.clear();
  director_->Stop();  // no graph: nothing to stop
  EXPECT_TRUE(g_log.empty());
}

// Ten frames bring the time to 0.15 s. A time scale of 0 holds it there, but unlike Pause it sends
// no pause callbacks and leaves IsPlaying true.
TEST_F(DirectorFixture, TimeScalePauseHoldsWithoutCallbacks) {
  director_->Play();
  (*engine_)->RunFrames(10);
  double t = director_->Time();
  g_log.clear();
  (*engine_)->SetTimeScale(0);
  (*engine_)->RunFrames(100);
  EXPECT_DOUBLE_EQ(director_->Time(), t);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(director_->IsPlaying());
  (*engine_)->SetTimeScale(1);
  (*engine_)->RunFrames(1);
  EXPECT_GT(director_->Time(), t);
}

// Unscaled time reaches 30 / 60 = 0.5 s although the time scale is 0. Switching to Manual keeps
// that time, and two seconds of frames do not move it while the director still counts as playing.
TEST_F(DirectorFixture, UnscaledAndManualModes) {
  director_->SetTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
  (*engine_)->SetTimeScale(0);
  director_->Play();
  (*engine_)->RunFrames(31);
  EXPECT_NEAR(director_->Time(), 0.5, 1e-4);
  director_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  (*engine_)->SetTimeScale(1);
  (*engine_)->RunFrames(120);
  EXPECT_NEAR(director_->Time(), 0.5, 1e-4);
  EXPECT_TRUE(director_->IsPlaying());
}

// Evaluate works here without Play. At 0.75 the overlap is (0.75 - 0.5) / 0.5 = half done, so both
// weights are 0.5. At 1.5 the second clip still counts, and time 2, past the end, reaches the
// mixer unclamped with both weights at 0.
TEST_F(DirectorFixture, MixerSeesClipWeightsAtEachTime) {
  struct Case {
    double time;
    const char* frame;
  };
  // The clips overlap over 0.5..1: the first fades out while the second fades in.
  for (Case c : {Case{0, "mixer 0 1 0"}, Case{0.25, "mixer 0.25 1 0"}, Case{0.75, "mixer 0.75 0.5 0.5"},
                 Case{0.875, "mixer 0.875 0.25 0.75"}, Case{1.25, "mixer 1.25 0 1"}, Case{1.5, "mixer 1.5 0 1"},
                 Case{2, "mixer 2 0 0"}}) {
    g_frames.clear();
    director_->SetTime(c.time);
    director_->Evaluate();
    ASSERT_FALSE(g_frames.empty());
    EXPECT_EQ(g_frames.back(), c.frame);
  }
}

TEST_F(DirectorFixture, EaseInRampsTheWeight) {
  ASSERT_TRUE(Load(R"({"type": "TimelineAsset", "fields": {"duration": 2, "tracks": [{"$type": "RecordingTrack", "name": "Rec",
    "clips": [{"start": 1, "duration": 1, "easeIn": 0.5, "easeOut": 0.25}]}]}})"));
  // The clip covers 1..2. At 1.25 the ease-in stands at 0.25 / 0.5 = 0.5, and at 1.875 the
  // ease-out has 0.125 of its 0.25 s left, again 0.5. Each expected line contains its time, so a
  // line left from the previous pass cannot match.
  for (auto [time, frame] : std::vector<std::pair<double, std::string>>{
           {0.5, "mixer 0.5 0"}, {1.25, "mixer 1.25 0.5"}, {1.5, "mixer 1.5 1"}, {1.875, "mixer 1.875 0.5"}}) {
    director_->SetTime(time);
    director_->Evaluate();
    EXPECT_EQ(g_frames.back(), frame);
  }
}

TEST_F(DirectorFixture, ActivationTrackShowsItsObjectInsideClipsAndRevertsAtTheEnd) {
  director_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director_->Play();
  // A clip includes its start but not its end: the door is active at 0.25 and inactive at 0.75. It
  // is also hidden at 0.1, before the clip begins.
  for (auto [time, active] : std::vector<std::pair<double, bool>>{{0.1, false}, {0.25, true}, {0.7, true}, {0.75, false}}) {
    director_->SetTime(time);
    director_->Evaluate();
    EXPECT_EQ(door_->ActiveSelf(), active) << time;
  }
  director_->Stop();
  EXPECT_TRUE(door_->ActiveSelf());  // as it was before the graph
}

TEST_F(DirectorFixture, SignalsGoOutAsPlaybackPassesThemOnly) {
  int halves = 0;
  director_->GetComponent<SignalReceiver>()->Reaction("Half").AddListener([&] { ++halves; });
  director_->SetTime(0.6);
  director_->Evaluate();  // a seek past the marker sends nothing
  director_->SetTime(0);
  director_->Play();
  (*engine_)->RunFrames(30);
  // Covers both the seek to 0.6 and the 30 played frames, which reach only 29 / 60 = 0.483 s.
  EXPECT_EQ(halves, 0);
  (*engine_)->RunFrames(1);  // 0.5 s
  EXPECT_EQ(halves, 1);
  (*engine_)->RunFrames(100);
  EXPECT_EQ(halves, 1);
  // The marker at the very end goes out before the stop.
  auto end = std::find(g_log.begin(), g_log.end(), "note end");
  auto stop = std::find(g_log.begin(), g_log.end(), "stopped at 0");
  ASSERT_NE(end, g_log.end());
  EXPECT_LT(end, stop);
}

// The duration is given because the last marker, at 0.5, would otherwise set it. The 200 frames
// reach 199 / 60 = 3.32 s, so "Once" is passed at 0.5, 1.5 and 2.5 but sent only once.
TEST_F(DirectorFixture, LoopSendsMarkersEachPassUnlessEmitOnce) {
  ASSERT_TRUE(Load(R"({"type": "TimelineAsset", "fields": {"duration": 1, "tracks": [{"$type": "SignalTrack", "name": "S",
    "markers": [{"time": 0, "signal": "Start"}, {"time": 0.5, "signal": "Once", "emitOnce": true}]}]}})"));
  int starts = 0, onces = 0;
  SignalReceiver& r = *director_->GetComponent<SignalReceiver>();
  r.Reaction("Start").AddListener([&] { ++starts; });
  r.Reaction("Once").AddListener([&] { ++onces; });
  director_->SetExtrapolationMode(DirectorWrapMode::Loop);
  director_->Play();
  (*engine_)->RunFrames(200);  // 3.3 s
  EXPECT_EQ(starts, 4);  // at 0, 1, 2 and 3
  EXPECT_EQ(onces, 1);
}

TEST_F(DirectorFixture, AnimationTrackDrivesTheAnimatorInsideItsClip) {
  director_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director_->Play();
  director_->SetTime(0.125);
  director_->Evaluate();
  EXPECT_TRUE(hero_->IsDriven());
  EXPECT_EQ(hero_->GetCurrentAnimatorStateInfo(0).fullPathName, "Base.Wave");
  // Wave lasts 0.5 s, so 0.125 s into the clip is 0.25 of the state.
  EXPECT_FLOAT_EQ(hero_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  (*engine_)->RunFrames(10);  // the animator's own updates stay off
  EXPECT_FLOAT_EQ(hero_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  // The clip ends at 1, so 1.2 releases the animator. Its own updates then run again, and a single
  // frame moves the state on.
  director_->SetTime(1.2);
  director_->Evaluate();
  EXPECT_FALSE(hero_->IsDriven());
  (*engine_)->RunFrames(1);
  EXPECT_GT(hero_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(DirectorFixture, AnimationTrackSendsStateEventsWhilePlaying) {
  director_->Play();
  (*engine_)->RunFrames(20);  // 0.32 s: Wave passes its event at 0.25 s
  EXPECT_EQ(Count("note wave"), 1);
  // At 0.32 s the clip is still running, so it is Stop, not the end of the clip, that releases the
  // animator.
  director_->Stop();
  EXPECT_FALSE(hero_->IsDriven());
}

TEST_F(DirectorFixture, ExposedReferenceThatIsMissingLogsOnce) {
  ASSERT_TRUE(Load(R"({"type": "TimelineAsset", "fields": {"tracks": [{"$type": "RecordingTrack", "name": "Rec", "clips": [
    {"start": 0, "duration": 1, "asset": {"$type": "RecordingClip", "label": "x", "_target": "Nowhere"}}]}]}})"));
  // Starts after Load, so only errors from the director calls below are counted. The scene exposes
  // "Door" alone, and looking for "Nowhere" across two evaluations with a stop between them must
  // give one error.
  ScopedLogCapture log;
  director_->Evaluate();
  director_->Stop();
  director_->Evaluate();
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "PlayableDirector on Director has no exposed reference 'Nowhere'"));
}

TEST_F(DirectorFixture, CallbackFailureIsLoggedAndTheDirectorGoesOn) {
  struct Thrower : PlayableBehaviour {
    void OnBehaviourPlay(const FrameData&) override { throw std::runtime_error("no fade"); }
  };
  struct ThrowingTrack : TrackAsset {
    std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, GameObject*, int) override {
      return std::make_unique<Thrower>();
    }
  };
  TimelineAsset asset;
  asset.tracks.push_back(std::make_unique<ThrowingTrack>());
  SignalEmitter tick;
  tick.time = 0.1;
  tick.signal = "Tick";
  asset.tracks.back()->markers.push_back(tick);
  int ticks = 0;
  director_->GetComponent<SignalReceiver>()->Reaction("Tick").AddListener([&] { ++ticks; });
  director_->SetPlayableAsset(&asset);
  ScopedLogCapture log;
  // The mixer plays inside this call, so the exception is caught and logged there and Play returns
  // normally.
  director_->Play();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in Director.OnBehaviourPlay: no fade"));
  (*engine_)->RunFrames(10);
  // The seventh frame reaches the marker at 0.1 s, which shows that playback went on after the
  // failed callback.
  EXPECT_EQ(ticks, 1);
  director_->Stop();
  // The asset lives on this test's stack and the director lives until the fixture is torn down, so
  // the director has to let go of it first.
  director_->SetPlayableAsset(nullptr);
}

TEST_F(DirectorFixture, StopFromAHandlerDuringEvaluationEndsItCleanly) {
  // The handler stops the director while it is sending the markers of a frame, so the graph is
  // ended in the middle of its own evaluation; stop and destroy must still happen once each.
  director_->GetComponent<SignalReceiver>()->Reaction("Half").AddListener([&] { director_->Stop(); });
  director_->Play();
  (*engine_)->RunFrames(40);
  EXPECT_FALSE(director_->IsPlaying());
  EXPECT_EQ(Count("stopped at 0"), 1);
  EXPECT_EQ(Count("mixer destroy"), 1);
}

TEST_F(DirectorFixture, DisablingTheDirectorStopsIt) {
  director_->Play();
  (*engine_)->RunFrames(5);
  // No frame runs after this, so deactivating the object has to stop the director at once.
  director_->gameObject().SetActive(false);
  EXPECT_FALSE(director_->IsPlaying());
  EXPECT_EQ(Count("stopped at 0"), 1);
}

TEST_F(DirectorFixture, UnloadingTheScenePlayingStopsItOnce) {
  director_->Play();
  (*engine_)->RunFrames(20);  // the door is shown, the hero driven
  (*engine_)->Scenes().LoadScene("Scenes/B");
  // The director, the door and the hero went with their scene, so from here on the test reads only
  // the log.
  EXPECT_EQ(Count("stopped at 0"), 1);
  EXPECT_EQ(Count("mixer destroy"), 1);
  (*engine_)->RunFrames(2);
}

TEST_F(DirectorFixture, BadClipIsAContentError) {
  // Capturing starts before Load because the error is logged while the timeline loads. The message
  // counts clips from 0.
  ScopedLogCapture log;
  EXPECT_FALSE(Load(R"({"type": "TimelineAsset", "fields": {"tracks": [{"$type": "ActivationTrack", "name": "Door",
    "clips": [{"start": 0, "duration": 0}]}]}})"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "track 'Door', clip 0: the duration must be above 0"));
}

}  // namespace director_test
}  // namespace engine
