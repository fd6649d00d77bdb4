#pragma once
// World: owns every game object and scene, runs the component lifecycle
// (awake, enable, start, the frame calls, disable, destroy) and deferred destroys.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine; throws when there is none.
  static World& Get();
  static World* Current() { return current_; }

  // --- scenes
  Scene& CreateScene(std::string path, int buildIndex);
  // The scene that holds persistent objects; never unloaded.
  Scene& PersistentScene() { return *persistent_; }
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene& scene);
  // Loaded scenes in load order, the persistent scene excluded.
  std::vector<Scene*> LoadedScenes() const;
  // The same into `out` (cleared first), reusing its storage: for every-frame callers.
  void LoadedScenes(std::vector<Scene*>& out) const;
  Scene* FindScene(std::string_view path) const;

  // --- objects
  // A new active object, a root of `scene` (the active scene when null) or a child of `parent`.
  GameObject& CreateGameObject(std::string name, Scene* scene = nullptr, Transform* parent = nullptr);
  // Deferred to the end of the frame; from this call on the object (and its
  // children) gets no further callbacks but its OnDisable and OnDestroy.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Moves a root object into the persistent scene.
  void MakePersistent(GameObject& root);
  // An object by path, looked up in every loaded scene (the persistent one too).
  GameObject* FindObject(std::string_view path) const;

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : AllScenes())
      for (GameObject* go : s->ObjectsDepthFirst())
        if (includeInactive || go->ActiveInHierarchy())
          for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // --- awake suppression: objects created inside stay asleep until the scope
  // ends (the container injects them first), then awake if their scene started.
  class AwakeScope {
  public:
    explicit AwakeScope(World& world);
    ~AwakeScope();
    AwakeScope(const AwakeScope&) = delete;
    AwakeScope& operator=(const AwakeScope&) = delete;

  private:
    World& world_;
  };

  // --- the loop's calls
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  // --- scene start and unload (used by the scene manager)
  // Awake and OnEnable on every active object of the scene, in file order depth first.
  void AwakeScene(Scene& scene);
  // OnDisable then OnDestroy on every object of the scene, in reverse order.
  void TearDownScene(Scene& scene);
  // Frees the scene and the memory of its objects (after its container's disposal).
  void FreeScene(Scene& scene);

private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  std::vector<Scene*> AllScenes() const;
  void OnActiveChanged(GameObject& root);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void AwakeAndEnable(Component& c);
  void EnterEnabledState(Component& c);
  void LeaveEnabledState(Component& c);
  void ComponentAdded(Component& c);
  void SetComponentEnabled(Component& c, bool enabled);
  void AddToList(int list, Component& c);
  void RemoveFromList(int list, Component& c);
  // The base Update, FixedUpdate or LateUpdate ran: the component needs no more such calls.
  void FrameCallNotWanted(Component& c, unsigned flag);
  void RunList(int list, void (Component::*call)(), const char* name);
  void MarkDestroying(GameObject& object);
  void MarkDestroying(Component& c);
  void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
  void FinishComponent(Component& c);
  void Detach(GameObject& object);
  void Free(GameObject& object);
  void ForgetPendingStart(Component& c);
  void DoWithGuard(Component& c, const char* name, void (Component::*call)());

  static World* current_;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> asleep_;  // created inside an AwakeScope
  int awakeScopes_ = 0;

  // The frame-call lists (update, fixed, late) in enabling order. An entry is
  // called while `started` is set: set at the component's Start, and the entry
  // leaves the list when the component is disabled, destroyed or shows it does
  // not need the call. So a frame call touches nothing of the component but
  // its virtual call.
  struct FrameEntry {
    Component* component;
    bool started;
  };
  std::vector<FrameEntry> lists_[3];
  bool listDirty_[3] = {false, false, false};
  int listRunning_[3] = {0, 0, 0};
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
};

// Shorthands for game code.
inline void Destroy(GameObject& object) { object.GetWorld().Destroy(object); }
inline void Destroy(Component& component) { component.gameObject().GetWorld().Destroy(component); }

}  // namespace engine
