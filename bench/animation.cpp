// The animation step: 1,000 animators running a locomotion machine with events and
// transitions; 100 looping directors of a custom four-clip track, activation and
// signals; and 100 looping directors driving an animator through an animation track;
// each advanced by whole frames of the engine loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/runtime/engine.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/register_timeline_types.h"
#include "engine/timeline/tracks.h"
#include "tests/support/temp_dir.h"

namespace {

// These two sums give the measured callbacks a visible result: Feet::Step and SumMixer write them,
// and the benchmarks hand them to DoNotOptimize. They are not reset between benchmarks, so their
// values carry no meaning.
int g_steps = 0;
float g_sink = 0;

class Feet : public engine::Component {
public:
  void Step() { ++g_steps; }
};

class SumMixer : public engine::PlayableBehaviour {
public:
  void ProcessFrame(const engine::FrameData&, std::span<const engine::MixerInput> inputs) override {
    for (const engine::MixerInput& in : inputs) g_sink += in.weight;
  }
};

class SumTrack : public engine::TrackAsset {
public:
  // The bound object and the clip count are ignored because SumMixer takes all it needs from the
  // inputs of each frame. That is why the "Sum" track works without a binding.
  std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector&, engine::GameObject*, int) override {
    return std::make_unique<SumMixer>();
  }
};

// Members are destroyed in reverse order, so the engine goes before the two folders it was given.
// Controllers and timelines are locals declared after the fixture and would die before it, which
// is why each benchmark resets the engine by hand at its end.
struct Fixture {
  testing_support::TempDir content, data;
  std::unique_ptr<engine::Engine> engine;
  engine::Scene* scene = nullptr;
  Fixture() {
    // The scene list is empty because the bench scene is created in code below and Boot is not
    // called.
    content.Write("project.json", R"({"scenes": []})");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{content.Path(), data.Path()});
    engine::RegisterAnimationTypes(engine->Types());
    engine::RegisterTimelineTypes(engine->Types());
    engine->Types().Component<Feet>();
    // The animation events in Locomotion name their function with the string "Step", so the name
    // registered here has to match it.
    engine->Types().Method<Feet>("Step", &Feet::Step);
    engine::World& world = engine->GetWorld();
    scene = &world.CreateScene("Scenes/Bench", -1);
    world.AwakeScene(*scene);
  }
};

// Builds a chain Idle, Walk, Run steered by "Speed" with limits at 0.1 and 3.6. There is no direct
// way between Idle and Run: when the speed falls from 5 to 0, Run first goes to Walk (0 < 3.6) and
// then to Idle (0 < 0.1). The caller owns the result and must keep it alive longer than the
// animators that are given its raw pointer.
std::unique_ptr<engine::AnimatorController> Locomotion() {
  auto c = std::make_unique<engine::AnimatorController>();
  engine::AnimatorControllerParameter speed;
  speed.name = "Speed";
  c->parameters.push_back(speed);
  engine::AnimatorLayerDefinition layer;
  layer.name = "Base";
  auto state = [](const char* name, float length) {
    engine::AnimatorStateDefinition s;
    s.name = name;
    s.length = length;
    s.loop = true;
    return s;
  };
  // Each condition tests "Speed", which has to be the name of the parameter added above.
  auto when = [](const char* to, engine::AnimatorConditionMode mode, float threshold) {
    engine::AnimatorTransition t;
    t.to = to;
    t.duration = 0.2f;
    t.conditions.push_back({"Speed", mode, threshold});
    return t;
  };
  engine::AnimatorStateDefinition idle = state("Idle", 2), walk = state("Walk", 1), run = state("Run", 0.6f);
  idle.transitions.push_back(when("Walk", engine::AnimatorConditionMode::Greater, 0.1f));
  walk.transitions.push_back(when("Run", engine::AnimatorConditionMode::Greater, 3.6f));
  walk.transitions.push_back(when("Idle", engine::AnimatorConditionMode::Less, 0.1f));
  run.transitions.push_back(when("Walk", engine::AnimatorConditionMode::Less, 3.6f));
  // The loop changes the locals through pointers, so it must run before the states are copied into
  // the layer. Idle gets no events.
  for (auto* s : {&walk, &run})
    for (float t : {0.25f, 0.75f}) {
      engine::AnimationEvent e;
      e.time = t;
      e.function = "Step";
      s->events.push_back(e);
    }
  // The braced list copies the three states; a later change to idle, walk or run would not reach
  // the controller.
  layer.root.states = {idle, walk, run};
  c->layers.push_back(layer);
  c->Build();
  return c;
}

void BM_AnimatorsFrame(benchmark::State& state) {
  Fixture f;
  auto controller = Locomotion();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& go = f.engine->GetWorld().CreateGameObject("npc", f.scene);
    go.AddComponent<Feet>();
    auto& a = go.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(controller.get());
    animators.push_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Speeds sweep through idle, walk and run so that transitions keep starting.
    float speed = static_cast<float>((frame++ / 30) % 3) * 2.5f;
    // The speed is 0 for frames 0 to 29, 2.5 for 30 to 59 and 5 for 60 to 89, then 0 again, since
    // frame / 30 is an integer division. The 1,000 SetFloat calls are part of the measured frame.
    for (engine::Animator* a : animators) a->SetFloat("Speed", speed);
    f.engine->Step();
  }
  benchmark::DoNotOptimize(g_steps);
  // One item is one animator advanced by one frame.
  state.SetItemsProcessed(state.iterations() * 1000);
  f.engine.reset();  // the animators go before their controller
}
BENCHMARK(BM_AnimatorsFrame);

// A director on `go` playing `timeline` in a loop, with `track` bound to `bound`.
void PlayLooping(engine::GameObject& go, engine::TimelineAsset& timeline, const char* track, engine::GameObject& bound) {
  auto& d = go.AddComponent<engine::PlayableDirector>();
  d.SetPlayableAsset(&timeline);
  // The binding is keyed by track name, so the string must equal the name given to the track when
  // the timeline was built.
  d.SetGenericBinding(track, &bound);
  d.SetExtrapolationMode(engine::DirectorWrapMode::Loop);
  d.Play();
}

void BM_DirectorsFrame(benchmark::State& state) {
  Fixture f;
  engine::TimelineAsset timeline;
  auto sum = std::make_unique<SumTrack>();
  sum->name = "Sum";
  // The clips start at 0, 0.75, 1.5 and 2.25 and last 1 each, so neighbours overlap by 0.25 and
  // the last one ends at 3.25.
  for (int i = 0; i < 4; ++i) {
    engine::TimelineClip clip;
    clip.start = i * 0.75;
    clip.duration = 1;
    sum->clips.push_back(std::move(clip));
  }
  timeline.tracks.push_back(std::move(sum));
  auto activation = std::make_unique<engine::ActivationTrack>();
  activation->name = "Prop";
  engine::TimelineClip shown;
  shown.start = 1;
  shown.duration = 1;
  activation->clips.push_back(std::move(shown));
  timeline.tracks.push_back(std::move(activation));
  auto signals = std::make_unique<engine::SignalTrack>();
  signals->name = "Cues";
  // All three cues lie before the end of the last clip at 3.25.
  for (double t : {0.5, 1.5, 2.5}) {
    engine::SignalEmitter m;
    m.time = t;
    m.signal = "Cue";
    signals->markers.push_back(m);
  }
  timeline.tracks.push_back(std::move(signals));
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& go = f.engine->GetWorld().CreateGameObject("cut", f.scene);
    // The prop is a child object of its own, so switching it on and off does not touch the object
    // that carries the director.
    PlayLooping(go, timeline, "Prop", f.engine->GetWorld().CreateGameObject("prop", f.scene, &go.transform()));
  }
  for (auto _ : state) f.engine->Step();
  benchmark::DoNotOptimize(g_sink);
  state.SetItemsProcessed(state.iterations() * 100);
  // The directors go before the timeline they refer to.
  f.engine.reset();
}
BENCHMARK(BM_DirectorsFrame);

void BM_AnimationTracksFrame(benchmark::State& state) {
  Fixture f;
  auto controller = Locomotion();
  engine::TimelineAsset timeline;
  auto track = std::make_unique<engine::AnimationTrack>();
  track->name = "Hero";
  for (int i = 0; i < 3; ++i) {
    auto asset = std::make_unique<engine::AnimationPlayableAsset>();
    // The state names must exist in Locomotion. One is written with its layer, "Base.Run", and the
    // others without, so both spellings are used.
    asset->state = i == 1 ? "Base.Run" : "Walk";
    engine::TimelineClip clip;
    clip.start = i;
    clip.duration = 1;
    clip.asset = std::move(asset);
    track->clips.push_back(std::move(clip));
  }
  timeline.tracks.push_back(std::move(track));
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& hero = f.engine->GetWorld().CreateGameObject("hero", f.scene);
    hero.AddComponent<Feet>();
    hero.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller.get());
    PlayLooping(f.engine->GetWorld().CreateGameObject("cut", f.scene), timeline, "Hero", hero);
  }
  for (auto _ : state) f.engine->Step();
  benchmark::DoNotOptimize(g_steps);
  state.SetItemsProcessed(state.iterations() * 100);
  // The engine goes first because its animators and directors still point to the controller and
  // the timeline.
  f.engine.reset();
}
BENCHMARK(BM_AnimationTracksFrame);

}  // namespace

BENCHMARK_MAIN();
