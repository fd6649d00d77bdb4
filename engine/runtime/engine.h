#pragma once
// Engine: owns the clocks, the world, the content database, the scene manager,
// the async scheduler and the engine systems, and steps frames:
//   1 time, 2 input, 3 fixed steps (FixedTick, FixedUpdate, physics and its
//   callbacks), 4 Tick, Update, update continuations, last-update continuations,
//   5 tweens, 6 animation,
//   7 LateTick, LateUpdate, late continuations, 8 end-of-frame continuations,
//   deferred destroys, scene activation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/core/clock.h"
#include "engine/runtime/engine_system.h"
#include "engine/scene/content_database.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"

namespace engine {

struct EngineOptions {
  std::string contentRoot;  // the content folder (project.json lives there)
  std::string dataPath;     // the persistent data path; empty keeps the current one
};

class Engine {
public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current() { return current_; }

  TypeRegistry& Types() { return types_; }
  const ProjectSettings& Project() const { return project_; }
  ContentDatabase& Content() { return *content_; }
  World& GetWorld() { return *world_; }
  SceneManager& Scenes() { return *scenes_; }
  Scheduler& GetScheduler() { return *scheduler_; }
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }

  // The system of type T, created (with this engine) on first use.
  template <class T>
  T& System() {
    auto key = std::type_index(typeid(T));
    if (auto it = systemIndex_.find(key); it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>(*this));
    systemIndex_[key] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Loads and starts build scene 0; false when its start failed.
  bool Boot();

  static constexpr double kDefaultStep = 1.0 / 60.0;
  void Step(double dt = kDefaultStep);
  void RunFrames(int frames, double dt = kDefaultStep);
  // Steps until the predicate holds (checked before each frame); false when
  // maxFrames passed first.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt = kDefaultStep);
  // The application goes to the background for `seconds`: focus lost, pause,
  // real time and the audio clock advance without frames, unpause, focus back.
  void SimulateBackground(double seconds);

  float TimeScale() const { return static_cast<float>(clock_.timeScale); }
  void SetTimeScale(float scale);
  static constexpr double kMaximumDelta = 1.0 / 3.0;

  // Set when game code asks the application to quit.
  bool QuitRequested() const;
  void RequestQuit() { quitRequested_ = true; }
  // Set when a scene's start aborted (content error or an exception while
  // installing); the message of the first one is kept.
  bool HadFatalError() const { return !fatalError_.empty(); }
  const std::string& FatalError() const { return fatalError_; }

  // Called by the loop at the end of each frame (preferences, hosts).
  Event<> frameEnded;

  // A script message, as a device's native side sends one: calls `method` by
  // name (TypeRegistry::Method, taking a string or nothing) on every component
  // of the object named `objectName` (loaded and persistent scenes), with
  // `text`. Messages are delivered in posting order at the start of the update
  // phase of a later frame, also while the time scale is 0. No such object,
  // or no component with the method: a warning, and the message is dropped.
  void PostScriptMessage(std::string objectName, std::string method, std::string text);
  // The main-thread dispatcher: `action` runs at the start of the next frame's
  // update phase, after the script messages due then; an exception is logged.
  void Post(std::function<void()> action);

private:
  // Calls each system, logging an exception and going on with the next.
  template <class... P, class... A>
  void ForEachSystem(void (EngineSystem::*call)(P...), const A&... args);

  struct PostedMessage {
    std::int64_t frame;  // the frame it was posted in; delivered in a later one
    std::string objectName, method, text;
  };
  struct PostedAction {
    std::int64_t frame;
    std::function<void()> action;
  };
  void DeliverPosted();
  void Deliver(const PostedMessage& message);

  static Engine* current_;
  Engine* previous_;
  const ProjectSettings* previousProject_ = nullptr;
  EngineOptions options_;
  TypeRegistry types_;
  ProjectSettings project_;
  Clock clock_;
  InstanceIds instanceIds_;  // before everything that makes objects
  std::unique_ptr<World> world_;
  std::unique_ptr<ContentDatabase> content_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::optional<Scheduler::ScopedCurrent> schedulerScope_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, std::size_t> systemIndex_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  std::string fatalError_;
  std::vector<PostedMessage> scriptMessages_;
  std::vector<PostedAction> posted_;
  EventToken startFailedToken_, loadedToken_, unloadedToken_;
};

// The running engine's main-thread dispatcher (Engine::Post); throws when no engine runs.
struct MainThreadDispatcher {
  static void Post(std::function<void()> action);
};

// Read-only time for game code, from the running engine.
struct Time {
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double TimeSinceStart();  // scaled
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static std::int64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static bool InFixedStep();
};

}  // namespace engine
