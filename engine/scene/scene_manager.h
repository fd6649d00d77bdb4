#pragma once
// SceneManager: loads build scenes from content, in single or additive mode,
// and starts them: objects, content bindings, the context's installers, eager
// services, Construct on every component, Awake/OnEnable, Initialize. The first
// scene with a context builds the project container before its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/core/event.h"
#include "engine/scene/content_database.h"
#include "engine/scene/scene.h"

namespace engine {

class World;
namespace di {
class Container;
}

enum class LoadSceneMode { Single, Additive };
ENGINE_ENUM(LoadSceneMode, Single, Additive)

// A scene load in progress. Single loads take two frames: progress 0.5 after
// the first frame's update, 1.0 when the scene activates at the end of the second.
class LoadOperation {
public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  const std::string& ScenePath() const { return path_; }
  LoadSceneMode Mode() const { return mode_; }
  // The started scene once done (null when its start failed).
  Scene* GetScene() const { return scene_; }
  Event<> completed;

private:
  friend class SceneManager;
  std::string path_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int framesSeen_ = 0;
  Scene* scene_ = nullptr;
};

namespace detail {
class LoadWait final : public SchedulerWait {
public:
  LoadWait(std::shared_ptr<LoadOperation> op, CancellationToken token)
      : SchedulerWait(Phase::Update, std::move(token)), op_(std::move(op)) {}
  bool Ready(const Clock&) override { return op_->IsDone(); }

private:
  std::shared_ptr<LoadOperation> op_;
};
}  // namespace detail

// Awaits a load: resumes in the update phase after the scene has activated.
inline detail::LoadWait WaitForLoad(std::shared_ptr<LoadOperation> op, CancellationToken token = {}) {
  return detail::LoadWait(std::move(op), std::move(token));
}

class SceneManager {
public:
  SceneManager(World& world, ContentDatabase& content);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& Get();
  static SceneManager* Current() { return current_; }

  // Starts an asynchronous load. A second single load while one is pending is
  // refused with an exception; game code guards before asking.
  std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<LoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads and starts a scene at once (the first scene, tests). Null when its start failed.
  Scene* LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads an additive scene at the end of the frame.
  void UnloadSceneAsync(Scene& scene);
  bool IsLoading() const { return pendingSingle_ != nullptr; }

  Scene* ActiveScene() const;
  void SetActiveScene(Scene& scene);
  std::vector<Scene*> LoadedScenes() const;
  std::string BuildScenePath(int buildIndex) const;

  // The project container, once the first scene with a context started.
  di::Container* ProjectContainer() const { return project_.get(); }
  // The scene whose start is running now (installers and eager services run inside it).
  Scene* StartingScene() const { return starting_; }
  // The container the given scene's objects are injected from (its own or none).
  di::Container* ContainerOf(const Scene& scene) const;

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;
  // Raised with the message when a scene's start aborts (content error, an
  // exception in installation or eager creation).
  Event<const std::string&> sceneStartFailed;

  // --- the loop's calls
  void AfterUpdate();
  void EndOfFrame();
  void Tick();
  void LateTick();
  void FixedTick();
  // Disposes every container and unloads every scene (engine shutdown).
  void Shutdown();

private:
  Scene* StartScene(const std::string& path, LoadSceneMode mode);
  void BuildProjectContainer();
  void UnloadNow(Scene& scene);
  // The project container first, then each loaded scene's.
  void TickContainers(void (di::Container::*tick)());
  void Complete(LoadOperation& op);

  static SceneManager* current_;
  SceneManager* previous_;
  World& world_;
  ContentDatabase& content_;
  std::unique_ptr<di::Container> project_;
  Scene* starting_ = nullptr;
  std::shared_ptr<LoadOperation> pendingSingle_;
  std::vector<std::shared_ptr<LoadOperation>> pendingAdditive_;
  std::vector<Scene*> pendingUnloads_;
  std::vector<Scene*> tickScenes_;  // TickContainers' list, kept for its storage
};

}  // namespace engine
