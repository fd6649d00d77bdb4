/*
 * Builds the parts of a running game, drives them one frame at a time and tears them down in a
 * fixed order. Step moves the clock first, then takes input, fixed steps, updates and end-of-frame
 * work through it; the phase stored in the clock tells waiting code where the frame stands.
 * Messages and actions posted from outside the update are queued with a frame number and delivered
 * in a later frame. The newest engine is the current one, which the static time and dispatcher
 * functions use, and it hands that place back when destroyed.
 */
#include "engine/runtime/engine.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/context.h"
#include "engine/scene/game_object.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
// Rounds to the nearest microsecond: a step of 1/60 s becomes 16667.
std::int64_t ToMicroseconds(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1e6)); }
}  // namespace

Engine::Engine(EngineOptions options)
    : previous_(current_),
      options_(std::move(options)),
      project_(ProjectSettings::Load((std::filesystem::path(options_.contentRoot) / "project.json").string())) {
  // Set only after the settings have loaded, so if loading throws, the previous engine is still
  // current.
  current_ = this;
  previousProject_ = ProjectSettings::SetCurrent(&project_);
  if (!options_.dataPath.empty()) {
    Application::SetPersistentDataPath(options_.dataPath);
    Prefs::Load();
  }
  clock_.fixedDeltaUs = ToMicroseconds(project_.FixedTimestep());
  types_.Component<Context>();
  types_.Component<SceneContext, Context>();
  types_.Component<ProjectContext, Context>();
  world_ = std::make_unique<World>();
  content_ = std::make_unique<ContentDatabase>(options_.contentRoot, types_, project_);
  scheduler_ = std::make_unique<Scheduler>(clock_);
  // Makes this scheduler the current one; the destructor ends the scope before it destroys the
  // scheduler.
  schedulerScope_.emplace(*scheduler_);
  scenes_ = std::make_unique<SceneManager>(*world_, *content_);
  startFailedToken_ = scenes_->sceneStartFailed.Subscribe([this](const std::string& message) {
    // Later failures often follow from the first, so only the first message is kept.
    if (fatalError_.empty()) fatalError_ = message;
  });
  loadedToken_ = scenes_->sceneLoaded.Subscribe([this](Scene& scene, LoadSceneMode) {
    // Indexed because a system may create another here, which can reallocate the vector. The size
    // is read again each time, so the newcomer is told of the scene too.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneStarted(scene);
  });
  unloadedToken_ = scenes_->sceneUnloaded.Subscribe([this](Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(scene);
  });
}

Engine::~Engine() {
  // The application quits before anything is torn down. Then services and
  // components go; systems last, since components talk to them. What is torn
  // down cannot ask the application to quit.
  world_->BroadcastApplicationQuit();
  Application::SetQuitIgnored(true);
  scenes_->Shutdown();
  scenes_.reset();
  world_.reset();
  systems_.clear();
  content_.reset();
  schedulerScope_.reset();
  scheduler_.reset();
  // Saved after the teardown, so preferences changed by components or systems on their way out are
  // written as well.
  if (Prefs::IsDirty()) Prefs::Save();
  // Settings and engine are handed back only if still this engine's own, so a newer engine that
  // took over stays in place.
  if (&ProjectSettings::Current() == &project_) ProjectSettings::SetCurrent(previousProject_);
  if (current_ == this) current_ = previous_;
  Application::SetQuitIgnored(false);
}

Engine& Engine::Get() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}

bool Engine::Boot() {
  if (project_.Scenes().empty()) {
    fatalError_ = "project.json lists no build scenes";
    Log::Error("{0}", fatalError_);
    return false;
  }
  return scenes_->LoadScene(0) != nullptr;
}

template <class... P, class... A>
void Engine::ForEachSystem(void (EngineSystem::*call)(P...), const A&... args) {
  // Systems created during the pass join from the next frame.
  const std::size_t count = systems_.size();
  // Looked up by index each time, since a call that creates a system may move the vector's
  // storage.
  for (std::size_t i = 0; i < count; ++i) {
    try {
      (systems_[i].get()->*call)(args...);
    } catch (const std::exception& e) {
      Log::Error("Exception in an engine system: {0}", e.what());
    }
  }
}

bool Engine::QuitRequested() const { return quitRequested_ || Application::IsQuitRequested(); }

void Engine::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(scale >= 0.0f)) throw std::invalid_argument("the time scale cannot be negative");
  clock_.timeScale = scale;
}

void Engine::Step(double dt) {
  if (!(dt >= 0.0)) throw std::invalid_argument("a frame cannot last a negative time");
  // 1. Time.
  ++clock_.frameCount;
  clock_.deltaUnscaledUs = ToMicroseconds(dt);
  clock_.unscaledUs += clock_.deltaUnscaledUs;
  clock_.realUs += clock_.deltaUnscaledUs;
  clock_.audioUs += clock_.deltaUnscaledUs;
  // Only scaled time is capped. A 0.5 s frame at scale 1 adds 500000 to the unscaled clock but
  // 333333 to the scaled one, which limits the fixed steps a long frame can cause.
  clock_.deltaScaledUs = ToMicroseconds(std::min(dt * clock_.timeScale, kMaximumDelta));
  clock_.scaledUs += clock_.deltaScaledUs;

  // 2. Input. The phase is set as each step begins, so that a wait begun in an
  // input handler or a first Start resumes at the next matching phase of this frame.
  clock_.phase = Phase::Input;
  ForEachSystem(&EngineSystem::Input);

  // 3. Fixed steps (the start pass before them still counts as input).
  world_->RunPendingStarts();
  // The remainder carries over. With 20000 us steps and 16667 us frames, the first frame runs
  // none, the second reaches 33334, runs one and keeps 13334. At time scale 0 nothing is added.
  fixedAccumulator_ += static_cast<double>(clock_.deltaScaledUs);
  // A fixed step of 0 would never drain the accumulator, so it turns fixed steps off.
  while (clock_.fixedDeltaUs > 0 && fixedAccumulator_ >= static_cast<double>(clock_.fixedDeltaUs)) {
    fixedAccumulator_ -= static_cast<double>(clock_.fixedDeltaUs);
    clock_.phase = Phase::FixedUpdate;
    // While this is set, Time::DeltaTime returns the fixed step instead of the frame's delta.
    clock_.inFixedStep = true;
    scenes_->FixedTick();
    world_->RunFixedUpdate();
    scheduler_->Run(Phase::FixedUpdate);
    ForEachSystem(&EngineSystem::FixedStep, static_cast<double>(clock_.FixedDeltaTime()));
    ForEachSystem(&EngineSystem::FixedStepCallbacks);
    clock_.inFixedStep = false;
  }

  // 4. Update.
  clock_.phase = Phase::Update;
  // A second pass, so that components left pending by the fixed steps start before this frame's
  // Update.
  world_->RunPendingStarts();
  DeliverPosted();
  scenes_->Tick();
  world_->RunUpdate();
  scheduler_->Run(Phase::Update);
  scenes_->AfterUpdate();
  clock_.phase = Phase::LastUpdate;
  scheduler_->Run(Phase::LastUpdate);

  // 5. Tweens. 6. Animation.
  ForEachSystem(&EngineSystem::Tweens);
  ForEachSystem(&EngineSystem::Animation);

  // 7. Late update.
  clock_.phase = Phase::LateUpdate;
  scenes_->LateTick();
  world_->RunLateUpdate();
  scheduler_->Run(Phase::LateUpdate);

  // 8. End of frame.
  clock_.phase = Phase::EndOfFrame;
  scheduler_->Run(Phase::EndOfFrame);
  ForEachSystem(&EngineSystem::EndOfFrame);
  // Destroys wait until the frame's continuations and systems have run, so objects marked earlier
  // still exist for them.
  world_->ProcessDestroys();
  scenes_->EndOfFrame();
  // Gathers all the preference changes of a frame into one save.
  if (Prefs::IsDirty()) Prefs::Save();
  try {
    frameEnded.Raise();
  } catch (const std::exception& e) {
    Log::Error("Exception in a frame-end handler: {0}", e.what());
  }
}

void Engine::PostScriptMessage(std::string objectName, std::string method, std::string text) {
  scriptMessages_.push_back({clock_.frameCount, std::move(objectName), std::move(method), std::move(text)});
}

void Engine::Post(std::function<void()> action) {
  // An empty function is dropped here, as calling it would throw.
  if (action) posted_.push_back({clock_.frameCount, std::move(action)});
}

void Engine::DeliverPosted() {
  // What is posted while delivering carries this frame's number and waits for the next.
  std::size_t due = 0;
  // Frame numbers never fall along the queue, so the first entry not yet due ends the loop. Step
  // raises the count first: a message posted between frames 5 and 6 carries 5 and goes out in 6,
  // while one posted during input of frame 6 waits for 7.
  while (due < scriptMessages_.size() && scriptMessages_[due].frame < clock_.frameCount) {
    // Moved out first, because the receiver may post again and reallocate the queue.
    PostedMessage message = std::move(scriptMessages_[due]);
    ++due;
    Deliver(message);
  }
  scriptMessages_.erase(scriptMessages_.begin(), scriptMessages_.begin() + static_cast<std::ptrdiff_t>(due));
  due = 0;
  while (due < posted_.size() && posted_[due].frame < clock_.frameCount) {
    std::function<void()> action = std::move(posted_[due].action);
    ++due;
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error("Exception in an action posted to the main thread: {0}", e.what());
    }
  }
  posted_.erase(posted_.begin(), posted_.begin() + static_cast<std::ptrdiff_t>(due));
}

void Engine::Deliver(const PostedMessage& message) {
  GameObject* go = world_->FindObject(message.objectName);
  if (!go || go->IsDestroying()) {
    Log::Warning("Script message {0} to {1}: there is no object {1}; dropped", message.method, message.objectName);
    return;
  }
  bool received = false;
  // Indexed afresh: a receiver may add components.
  for (std::size_t i = 0; i < go->Components().size(); ++i) {
    Component* c = go->Components()[i].get();
    if (c->IsDestroying()) continue;
    // Looks up the component's dynamic type, so methods of the derived class are found through the
    // base pointer.
    const TypeInfo* type = types_.FindDynamic(typeid(*c));
    const TypeMethod* method = type ? type->FindMethod(message.method) : nullptr;
    if (!method) continue;
    MethodArgument argument;
    // Index 4 receives the text, and index 0 is called with a default-constructed argument.
    if (method->argumentIndex == 4)
      argument = message.text;
    else if (method->argumentIndex != 0)
      continue;  // a method of that name that cannot take a text is no receiver
    // Set before the call, so a receiver that fails still counts and the message is not reported
    // as dropped.
    received = true;
    // The pointer is cast to the class that owns the method, which may be a base of the
    // component's type.
    void* instance = type->CastTo(type->fromComponent(c), method->owner);
    ComponentCallbacks::Guard(*go, method->name.c_str(), [&] { method->call(instance, argument); });
  }
  if (!received)
    Log::Warning("Script message {0} to {1}: no component of {1} takes it; dropped", message.method,
                 message.objectName);
}

void MainThreadDispatcher::Post(std::function<void()> action) { Engine::Get().Post(std::move(action)); }

void Engine::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step(dt);
  }
  // Checked once more after the last frame, so a predicate that this frame made true counts. With
  // maxFrames 0 it is checked once and nothing steps.
  return predicate();
}

void Engine::SimulateBackground(double seconds) {
  world_->BroadcastApplicationFocus(false);
  world_->BroadcastApplicationPause(true);
  std::int64_t us = ToMicroseconds(seconds);
  // Scaled time, unscaled time and the frame count stay put, so only real-time and audio clocks
  // show the gap.
  clock_.realUs += us;
  clock_.audioUs += us;
  world_->BroadcastApplicationPause(false);
  world_->BroadcastApplicationFocus(true);
}

namespace {
const Clock& CurrentClock() {
  // Lets the time getters work with no engine running; they then read a default clock.
  static const Clock idle;
  Engine* e = Engine::Current();
  return e ? e->GetClock() : idle;
}
}  // namespace

float Time::DeltaTime() {
  const Clock& c = CurrentClock();
  return c.inFixedStep ? c.FixedDeltaTime() : c.DeltaTime();
}
float Time::UnscaledDeltaTime() { return CurrentClock().UnscaledDeltaTime(); }
float Time::FixedDeltaTime() { return CurrentClock().FixedDeltaTime(); }
double Time::TimeSinceStart() { return CurrentClock().Time(); }
double Time::UnscaledTime() { return CurrentClock().UnscaledTime(); }
double Time::RealtimeSinceStartup() { return CurrentClock().RealTime(); }
std::int64_t Time::FrameCount() { return CurrentClock().frameCount; }
float Time::TimeScale() { return static_cast<float>(CurrentClock().timeScale); }
// Unlike the getters, this throws std::logic_error when no engine is running.
void Time::SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
bool Time::InFixedStep() { return CurrentClock().inFixedStep; }

}  // namespace engine
