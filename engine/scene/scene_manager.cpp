/*
 * Drives scenes from request to disposal. Asynchronous requests only queue an operation;
 * AfterUpdate counts its frames and EndOfFrame starts the scene, while LoadScene starts it at
 * once. Both end in StartScene, which loads the objects, fills a container when a context is
 * present, injects, awakes and initializes, or undoes it all on an exception. Scene containers are
 * children of one project container, so that one is built before them and disposed after them.
 */
#include "engine/scene/scene_manager.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/context.h"
#include "engine/scene/injection.h"
#include "engine/scene/world.h"

namespace engine {

SceneManager* SceneManager::current_ = nullptr;

namespace {

// Content bindings: a component entry may carry "bind": ["self" | "interfaces" | contract names].
void InstallContentBindings(di::Container& container, const std::vector<ComponentEntry>& components) {
  for (const ComponentEntry& e : components) {
    if (!e.entry->contains("bind")) continue;
    const Json& bind = (*e.entry)["bind"];
    std::string object = e.component->gameObject().Path();
    if (!bind.is_array()) throw ContentError::At(e.file, object, "bind", "expected an array of contracts");
    void* instance = e.type->fromComponent(e.component);
    std::vector<TypeKey> bound;
    // One given-instance binding per contract, the component already cast to it:
    // contracts declared by base classes need the base part of the object.
    auto add = [&](const TypeCast& cast) {
      // One contract can be reached twice, for instance by "interfaces" and again by its own name;
      // it is bound once per component.
      for (TypeKey k : bound)
        if (k == cast.target) return;
      bound.push_back(cast.target);
      container.BindErased(cast.target, {di::Contract{cast.target, [](void* p) { return p; }}})
          .FromInstance(e.type->CastTo(instance, cast.target));
    };
    for (const Json& item : bind) {
      if (!item.is_string()) throw ContentError::At(e.file, object, "bind", "expected contract names");
      std::string name = item.get<std::string>();
      if (name == "self") {
        add(*e.type->FindCast(e.type->name));
      } else if (name == "interfaces") {
        // Walks up the base types too, so interfaces declared by a base class are bound as well.
        for (const TypeInfo* t = e.type; t; t = t->base)
          for (const TypeCast& cast : t->casts)
            if (cast.kind == CastKind::Interface) add(cast);
      } else if (const TypeCast* cast = e.type->FindCast(name)) {
        add(*cast);
      } else {
        throw ContentError::At(e.file, object, "bind", e.type->name + " cannot be bound as " + name);
      }
    }
  }
}

// The first match in loaded order wins; null when the objects hold no such component.
template <class C>
C* FindContext(const LoadedObjects& loaded) {
  for (const ComponentEntry& e : loaded.components)
    if (auto* context = dynamic_cast<C*>(e.component)) return context;
  return nullptr;
}

// Construct on every component of `objects`, in order. A binding that cannot be
// met aborts the start as a content error naming the component's entry.
void InjectComponents(di::Container& container, const LoadedObjects& loaded, const std::vector<GameObject*>& objects) {
  // Maps each loaded component back to its entry, so an error can name the file and index. The
  // pointers refer into `loaded`, which must stay unchanged meanwhile.
  std::unordered_map<const Component*, const ComponentEntry*> entries;
  for (const ComponentEntry& e : loaded.components) entries.emplace(e.component, &e);
  for (GameObject* go : objects) {
    // The list is read anew on each pass, so a component appended to it during a Construct is
    // reached too and no iterator goes stale.
    for (std::size_t i = 0; i < go->Components().size(); ++i) {
      Component& c = *go->Components()[i];
      try {
        ComponentInjection::Inject(container, c);
      } catch (const di::ResolveError& e) {
        auto it = entries.find(&c);
        // A component without a content entry has no place to report, so the original error goes
        // on.
        if (it == entries.end()) throw;
        throw ContentError::At(it->second->file, go->Path(), "components[" + std::to_string(it->second->index) + "]",
                               e.what());
      }
    }
  }
}

// Fills a context's container: the content bindings, the context's installers in
// order, then Construct on every component of `objects`.
void InstallContext(di::Container& container, const Context& context, const LoadedObjects& loaded, const std::string& file,
                    const std::vector<GameObject*>& objects) {
  InstallContentBindings(container, loaded.components);
  for (std::size_t i = 0; i < context.Installers().size(); ++i) {
    const Ref<di::Installer>& installer = context.Installers()[i];
    // An empty Ref covers both an installer never set and one already destroyed.
    if (!installer)
      throw ContentError::At(file, context.gameObject().Path(), "installers[" + std::to_string(i) + "]", "missing installer");
    container.Install(*installer);
  }
  // Comes after the last binding and before the first injection, so components are resolved
  // against the full set of bindings.
  container.FinishInstall();
  InjectComponents(container, loaded, objects);
}

// Keeps a handler's std::exception from breaking off the load or unload that raised the event; it
// is logged and the caller goes on.
template <class F>
void Notify(const char* what, F&& raise) {
  try {
    raise();
  } catch (const std::exception& e) {
    Log::Error("Exception in a {0} handler: {1}", what, e.what());
  }
}

}  // namespace

// previous_ takes the old pointer before the body replaces it, so a nested manager can hand the
// role back when it is destroyed.
SceneManager::SceneManager(World& world, ContentDatabase& content)
    : previous_(current_), world_(world), content_(content) {
  current_ = this;
}

SceneManager::~SceneManager() {
  // Runs while this manager is still current, so code called during teardown can still reach it
  // through Get.
  Shutdown();
  if (current_ == this) current_ = previous_;
}

SceneManager& SceneManager::Get() {
  if (!current_) throw std::logic_error("no scene manager is running");
  return *current_;
}

std::string SceneManager::BuildScenePath(int buildIndex) const {
  const auto& scenes = content_.Project().Scenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size()))
    throw std::out_of_range("no build scene " + std::to_string(buildIndex));
  return scenes[static_cast<std::size_t>(buildIndex)];
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
  if (!content_.HasScene(path)) throw std::invalid_argument("no scene " + std::string(path));
  if (mode == LoadSceneMode::Single && pendingSingle_)
    throw std::logic_error("a scene is already loading: " + pendingSingle_->path_);
  auto op = std::make_shared<LoadOperation>();
  op->path_ = std::string(path);
  op->mode_ = mode;
  // Traced: the request's EndOfFrame turns -1 into 0, the next AfterUpdate makes it 1 with
  // progress 0.5, and the one after makes it 2, which lets that frame's EndOfFrame start the
  // scene.
  op->framesSeen_ = -1;  // the frame of the request does not count
  if (mode == LoadSceneMode::Single)
    pendingSingle_ = op;
  else
    pendingAdditive_.push_back(op);
  return op;
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return LoadSceneAsync(BuildScenePath(buildIndex), mode);
}

Scene* SceneManager::LoadScene(std::string_view path, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    if (pendingSingle_) throw std::logic_error("a scene is already loading: " + pendingSingle_->path_);
    // The old scenes are gone before the new one starts, so a failed start does not bring them
    // back.
    for (Scene* s : world_.LoadedScenes()) UnloadNow(*s);
  }
  return StartScene(std::string(path), mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadScene(BuildScenePath(buildIndex), mode); }

void SceneManager::UnloadSceneAsync(Scene& scene) {
  if (&scene == &world_.PersistentScene()) throw std::invalid_argument("the persistent scene is never unloaded");
  pendingUnloads_.push_back(&scene);
}

Scene* SceneManager::ActiveScene() const { return world_.ActiveScene(); }

void SceneManager::SetActiveScene(Scene& scene) {
  Scene* old = world_.ActiveScene();
  if (old == &scene) return;
  world_.SetActiveScene(scene);
  Notify("scene change", [&] { activeSceneChanged.Raise(old, &scene); });
}

std::vector<Scene*> SceneManager::LoadedScenes() const { return world_.LoadedScenes(); }

// Objects of the persistent scene belong to the project container; other scenes answer with their
// own, or null without a context.
di::Container* SceneManager::ContainerOf(const Scene& scene) const {
  if (&scene == &world_.PersistentScene()) return project_.get();
  return scene.Container();
}

void SceneManager::BuildProjectContainer() {
  project_ = std::make_unique<di::Container>(nullptr);
  const std::string file = "project-context.json";
  {
    // The inner block ends this scope once loading and injection are done, before Initialize runs.
    World::AwakeScope asleep(world_);
    LoadedObjects loaded = content_.LoadObjectsFile(world_.PersistentScene(), file);
    const ProjectContext* context = FindContext<ProjectContext>(loaded);
    if (!context) throw ContentError(file + ": the project context needs a ProjectContext component");
    InstallContext(*project_, *context, loaded, file, loaded.objects);
  }
  project_->Initialize();
}

// Returns null on failure, after the half-started scene has been freed. The scene active on entry
// is remembered, both to restore it then and to tell whether the active scene changed.
Scene* SceneManager::StartScene(const std::string& path, LoadSceneMode mode) {
  Scene& scene = world_.CreateScene(path, content_.Project().SceneIndex(path));
  Scene* previousActive = world_.ActiveScene();
  if (mode == LoadSceneMode::Single || !previousActive) world_.SetActiveScene(scene);
  starting_ = &scene;
  try {
    LoadedObjects loaded = content_.LoadSceneObjects(scene);
    if (const SceneContext* context = FindContext<SceneContext>(loaded)) {
      // The scene's container takes the project container as its parent, so that one must exist
      // first.
      if (!project_) BuildProjectContainer();
      scene.container_ = std::make_unique<di::Container>(project_.get());
      InstallContext(*scene.container_, *context, loaded, path + ".json", scene.ObjectsDepthFirst());
    } else {
      // Nothing is bound without a context: a component that needs a binding cannot start.
      di::Container none(nullptr);
      none.FinishInstall();
      InjectComponents(none, loaded, scene.ObjectsDepthFirst());
    }
    scene.loaded_ = true;
    // Injection is finished by now, so Awake can use what Construct received; the container's
    // Initialize follows Awake.
    world_.AwakeScene(scene);
    if (scene.container_) scene.container_->Initialize();
  } catch (const std::exception& e) {
    std::string message = "The start of scene " + path + " was aborted: " + e.what();
    Log::Error("{0}", message);
    // Cleared before teardown and the failure event, so handlers no longer see a scene as
    // starting.
    starting_ = nullptr;
    // Objects are torn down while their container still exists; then the container is disposed,
    // and the scene is freed last. `scene` must not be used after FreeScene.
    world_.TearDownScene(scene);
    if (scene.container_) scene.container_->Dispose();
    scene.container_.reset();
    world_.FreeScene(scene);
    if (previousActive && previousActive->IsLoaded()) world_.SetActiveScene(*previousActive);
    Notify("scene start failure", [&] { sceneStartFailed.Raise(message); });
    return nullptr;
  }
  starting_ = nullptr;
  Notify("scene loaded", [&] { sceneLoaded.Raise(scene, mode); });
  // Raised after sceneLoaded, and only when the active scene differs from the one on entry.
  if (world_.ActiveScene() != previousActive)
    Notify("active scene", [&] { activeSceneChanged.Raise(previousActive, world_.ActiveScene()); });
  return &scene;
}

void SceneManager::UnloadNow(Scene& scene) {
  world_.TearDownScene(scene);
  if (scene.container_) scene.container_->Dispose();
  // Handlers get a scene that still exists, but its objects are torn down and its container is
  // disposed.
  Notify("scene unloaded", [&] { sceneUnloaded.Raise(scene); });
  scene.container_.reset();
  world_.FreeScene(scene);
}

void SceneManager::AfterUpdate() {
  auto advance = [](LoadOperation& op) {
    if (++op.framesSeen_ >= 1 && op.progress_ < 0.5f) op.progress_ = 0.5f;
  };
  // Operations still at -1 are skipped, as their request's frame has not ended yet.
  if (pendingSingle_ && pendingSingle_->framesSeen_ >= 0) advance(*pendingSingle_);
  for (auto& op : pendingAdditive_)
    if (op->framesSeen_ >= 0) advance(*op);
}

// The state is set before the event, so a handler already reads the operation as done, with its
// scene or its failure.
void SceneManager::Complete(LoadOperation& op) {
  op.failed_ = op.scene_ == nullptr;
  op.progress_ = 1.0f;
  op.done_ = true;
  Notify("load completion", [&] { op.completed.Raise(); });
}

void SceneManager::EndOfFrame() {
  // The queue is emptied first, so requests made during an unload wait for the next frame. Each
  // pointer is only compared with the loaded scenes before use: one queued twice, or already
  // unloaded, matches nothing.
  for (Scene* s : std::exchange(pendingUnloads_, {}))
    for (Scene* loaded : world_.LoadedScenes())
      if (loaded == s) UnloadNow(*s);

  // Single loads go before additive ones: if both are due in the same frame, the single load
  // clears the old scenes and the additive scene joins the new one.
  if (pendingSingle_) {
    auto op = pendingSingle_;
    if (op->framesSeen_ < 0) {
      op->framesSeen_ = 0;  // the request's own frame has ended
    } else if (op->framesSeen_ >= 2) {
      // Released before the start, so code run by the new scene or by `completed` can request
      // another single load without being refused. The local `op` keeps the operation alive.
      pendingSingle_.reset();
      for (Scene* s : world_.LoadedScenes()) UnloadNow(*s);
      op->scene_ = StartScene(op->path_, LoadSceneMode::Single);
      Complete(*op);
    }
  }
  std::vector<std::shared_ptr<LoadOperation>> still;
  // Starting a scene can queue more additive loads; taking the list out first keeps this loop from
  // walking a vector that grows under it.
  for (auto& op : std::exchange(pendingAdditive_, {})) {
    if (op->framesSeen_ < 0) {
      op->framesSeen_ = 0;
      still.push_back(op);
    } else if (op->framesSeen_ >= 2) {
      op->scene_ = StartScene(op->path_, LoadSceneMode::Additive);
      Complete(*op);
    } else {
      still.push_back(op);
    }
  }
  for (auto& op : pendingAdditive_) still.push_back(op);  // requested while completing others
  pendingAdditive_ = std::move(still);
}

void SceneManager::TickContainers(void (di::Container::*tick)()) {
  if (project_) (*project_.*tick)();
  // Three times a frame: the list of scenes reuses one buffer. A tick that
  // ticks again (it never should) finds the buffer taken and makes its own.
  std::vector<Scene*> scenes = std::move(tickScenes_);
  world_.LoadedScenes(scenes);
  for (Scene* s : scenes)
    if (s->container_) (*s->container_.*tick)();
  // Hands the storage back for the next tick.
  tickScenes_ = std::move(scenes);
}

void SceneManager::Tick() { TickContainers(&di::Container::Tick); }
void SceneManager::LateTick() { TickContainers(&di::Container::LateTick); }
void SceneManager::FixedTick() { TickContainers(&di::Container::FixedTick); }

// Pending loads are dropped without being completed: they never become done and `completed` is not
// raised. A second call, such as the destructor's after an explicit one, finds no project
// container left to dispose.
void SceneManager::Shutdown() {
  pendingSingle_.reset();
  pendingAdditive_.clear();
  auto scenes = world_.LoadedScenes();
  // Reverse order, so the scenes last in the list go first, and all of them before the project
  // container their own containers depend on.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) UnloadNow(**it);
  if (project_) {
    world_.TearDownScene(world_.PersistentScene());
    project_->Dispose();
    project_.reset();
  }
}

}  // namespace engine
