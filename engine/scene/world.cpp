/*
 * Runs the lives of scenes, objects and components, from creation to freed memory. Activation and
 * awake scopes decide when a component enters the enabled state; entering it fills the frame-call
 * lists and the start queue, which the Run calls then walk. Destroy only marks and queues, and
 * ProcessDestroys later makes the callbacks and frees. Lists hold raw pointers while their owners
 * remember the slot, so an entry is blanked in place during a walk and slots stay valid. A scene
 * is unloaded by TearDownScene first, then FreeScene, which makes no lifecycle calls itself.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/di/container.h"

namespace engine {

// Nested worlds form a chain through previous_ and must end in reverse order of construction,
// because the destructor restores the previous world only if this one is current.
World* World::current_ = nullptr;

namespace {
// Indexes into lists_, listDirty_, listRunning_ and a component's slots_; the loops over three
// lists rely on the values being 0 to 2.
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;
}

World::World() : previous_(current_) {
  current_ = this;
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1, nextSceneHandle_++)));
  persistent_ = scenes_.back().get();
  persistent_->loaded_ = true;
  // Set by hand because objects of a scene that has not started stay asleep, and nothing here runs
  // AwakeScene for this one.
  persistent_->started_ = true;
}

World::~World() {
  // Tear down what is left, newest scene first, without frame calls.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) TearDownScene(**it);
  // Containers go only after every scene's OnDestroy calls and before any object is freed, so
  // their disposal still finds the objects' memory in place.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if ((*it)->container_) (*it)->container_.reset();
  objects_.clear();
  scenes_.clear();
  if (current_ == this) current_ = previous_;
}

World& World::Get() {
  if (!current_) throw std::logic_error("no engine world is running");
  return *current_;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string path, int buildIndex) {
  // Handles count up and are not reused after a scene is freed. The vector holds pointers, so the
  // returned reference survives its growth.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(path), buildIndex, nextSceneHandle_++)));
  return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) { active_ = &scene; }

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  LoadedScenes(out);
  return out;
}

void World::LoadedScenes(std::vector<Scene*>& out) const {
  out.clear();
  for (auto& s : scenes_)
    if (s.get() != persistent_ && s->loaded_) out.push_back(s.get());
}

std::vector<Scene*> World::AllScenes() const {
  std::vector<Scene*> out = LoadedScenes();
  // Last in the list, so FindObject prefers a match in an ordinary scene to one in the persistent
  // scene.
  out.push_back(persistent_);
  return out;
}

// The persistent scene can be found too. Among loaded scenes with the same path, the one created
// first wins.
Scene* World::FindScene(std::string_view path) const {
  for (auto& s : scenes_)
    if (s->loaded_ && s->path_ == path) return s.get();
  return nullptr;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Scene* scene, Transform* parent) {
  // A parent overrides the scene argument, so a child is not split from its parent's scene.
  if (parent) scene = &parent->gameObject().GetScene();
  if (!scene) scene = active_ ? active_ : persistent_;
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, *scene, std::move(name)));
  GameObject& go = *owned;
  // Free uses this index to remove the object without a search, so it must follow the object
  // whenever objects_ is reordered.
  go.worldSlot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(owned));
  if (parent) {
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
  } else {
    scene->roots_.push_back(go.transform_);
  }
  if (awakeScopes_ > 0) {
    go.asleepSlot_ = static_cast<int>(asleep_.size());
    asleep_.push_back(&go);
  }
  // Comes after the parent link and the asleep entry, since the active flag is computed from the
  // parent and waking depends on the open scopes.
  OnActiveChanged(go);
  return go;
}

void World::MakePersistent(GameObject& root) {
  if (root.transform().Parent()) throw std::invalid_argument("only a root object can be made persistent");
  if (root.scene_ == persistent_) return;
  auto& roots = root.scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), root.transform_), roots.end());
  persistent_->roots_.push_back(root.transform_);
  root.MoveSubtreeTo(*persistent_);
}

GameObject* World::FindObject(std::string_view path) const {
  for (Scene* s : AllScenes())
    if (GameObject* go = s->Find(path)) return go;
  return nullptr;
}

World::AwakeScope::AwakeScope(World& world) : world_(world) { ++world_.awakeScopes_; }

// Scopes nest by count: with two open, the inner end leaves 1 and returns, and the outer end
// reaches 0 and wakes the objects of both. Objects in a scene that has not started are left for
// AwakeScene.
World::AwakeScope::~AwakeScope() {
  if (--world_.awakeScopes_ > 0) return;
  // Wake everything that was created while asleep, in creation order.
  std::vector<GameObject*> created;
  // Taken out first, so a scope opened by one of the Awake calls below fills a fresh list. The
  // slots are then reset before any callback, because they index the old list and Free would blank
  // a wrong entry.
  created.swap(world_.asleep_);
  for (GameObject* go : created)
    if (go) go->asleepSlot_ = -1;
  for (GameObject* go : created)
    if (go && go->IsAlive() && go->scene_->started_ && go->activeInHierarchy_)
      for (std::size_t i = 0; i < go->components_.size(); ++i) world_.AwakeAndEnable(*go->components_[i]);
}

// ---------------------------------------------------------------- activation

// Recomputes the active-in-hierarchy flag of `root`'s subtree and runs the
// enable or disable callbacks for every object whose flag changed.
void World::OnActiveChanged(GameObject& root) {
  Transform* parent = root.transform_->parent_;
  // The stored flag of the parent already sums up its ancestors, so one level is enough. With an
  // inactive parent and activeSelf_ true, the result is false, and an already inactive object
  // returns without callbacks.
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  bool nowActive = parentActive && root.activeSelf_;
  if (nowActive == root.activeInHierarchy_) return;
  if (nowActive)
    Activate(root);
  else
    Deactivate(root);
}

void World::Activate(GameObject& go) {
  // Set before the callbacks, because AwakeAndEnable refuses components of an inactive object.
  go.activeInHierarchy_ = true;
  // A sleeping object gets only its flag here; the end of the scope or AwakeScene wakes its
  // components later.
  bool asleep = awakeScopes_ > 0 || !go.scene_->started_;
  if (!asleep && !go.destroying_)
    for (std::size_t i = 0; i < go.components_.size(); ++i) AwakeAndEnable(*go.components_[i]);
  // Children may be reparented by callbacks: walk a copy.
  auto children = go.transform_->children_;
  // The flags are read again for each child: a callback may have switched this object off again or
  // already activated the child.
  for (Transform* child : children) {
    GameObject& c = child->gameObject();
    if (c.activeSelf_ && !c.activeInHierarchy_ && go.activeInHierarchy_) Activate(c);
  }
}

void World::Deactivate(GameObject& go) {
  go.activeInHierarchy_ = false;
  // Routines stop on every component, disabled ones included. The loop goes by index because
  // OnDisable may add components and move the vector.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    LeaveEnabledState(*go.components_[i]);
    go.components_[i]->StopRoutines();
  }
  auto children = go.transform_->children_;
  for (Transform* child : children) {
    GameObject& c = child->gameObject();
    if (c.activeInHierarchy_ && !go.activeInHierarchy_) Deactivate(c);
  }
}

// Can be called repeatedly: awoken_ keeps Awake to one call and inEnabledState_ keeps OnEnable
// from repeating, so activation, scene start and scope end may overlap.
void World::AwakeAndEnable(Component& c) {
  if (c.destroying_ || !c.gameObject_->activeInHierarchy_) return;
  if (!c.awoken_) {
    // Set before the call, so an Awake that toggles its own object does not enter Awake again.
    c.awoken_ = true;
    DoWithGuard(c, "Awake", &Component::Awake);
    // Awake may have deactivated the object or destroyed the component.
    if (c.destroying_ || !c.gameObject_->activeInHierarchy_) return;
  }
  if (c.enabled_) EnterEnabledState(c);
}

// enabled_ is what was asked for; inEnabledState_ says that the component has been enabled with no
// OnDisable since. The two differ while the object is inactive or asleep.
void World::EnterEnabledState(Component& c) {
  if (c.inEnabledState_) return;
  c.inEnabledState_ = true;
  if (c.wants_ & Component::kWantsUpdate) AddToList(kUpdate, c);
  if (c.wants_ & Component::kWantsFixedUpdate) AddToList(kFixed, c);
  if (c.wants_ & Component::kWantsLateUpdate) AddToList(kLate, c);
  // A component switched off and on before its Start is still queued, so it is not queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    c.startSlot_ = static_cast<int>(pendingStarts_.size());
    pendingStarts_.push_back(&c);
  }
  DoWithGuard(c, "OnEnable", &Component::OnEnable);
}

// The start queue is left alone; RunPendingStarts skips a component that is not in the enabled
// state when its turn comes.
void World::LeaveEnabledState(Component& c) {
  if (!c.inEnabledState_) return;
  c.inEnabledState_ = false;
  for (int l = 0; l < 3; ++l) RemoveFromList(l, c);
  DoWithGuard(c, "OnDisable", &Component::OnDisable);
}

void World::ComponentAdded(Component& c) {
  GameObject& go = *c.gameObject_;
  if (!go.activeInHierarchy_ || go.destroying_) return;
  // Whatever wakes the object later goes through all its components, so this one is picked up
  // then.
  if (awakeScopes_ > 0 || !go.scene_->started_) return;
  AwakeAndEnable(c);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  if (c.destroying_) return;
  GameObject& go = *c.gameObject_;
  // Before Awake only the wish is stored; AwakeAndEnable reads it once the object wakes.
  if (!go.activeInHierarchy_ || !c.awoken_) return;
  if (enabled)
    EnterEnabledState(c);
  else
    LeaveEnabledState(c);
}

// ---------------------------------------------------------------- frame calls

void World::AddToList(int list, Component& c) {
  // A slot of -1 means not listed. Destroying components are refused, so a late enable cannot
  // bring their frame calls back.
  if (c.slots_[list] >= 0 || c.destroying_) return;
  c.slots_[list] = static_cast<int>(lists_[list].size());
  // Copying started_ lets a re-enabled component resume its frame calls at once, while a new one
  // waits for its Start.
  lists_[list].push_back({&c, c.started_});
}

void World::RemoveFromList(int list, Component& c) {
  int slot = c.slots_[list];
  if (slot < 0) return;
  c.slots_[list] = -1;
  // Blanked rather than erased, so the other slots and a running walk stay correct. After B leaves
  // A, B, C, the entry of C keeps slot 2 until RunList compacts the list.
  lists_[list][static_cast<std::size_t>(slot)] = {nullptr, false};
  listDirty_[list] = true;
}

void World::DoWithGuard(Component& c, const char* name, void (Component::*call)()) {
  // The object is read only to name it in a logged exception.
  ComponentCallbacks::GuardFor([&]() -> const Object& { return *c.gameObject_; }, name, [&] { (c.*call)(); });
}

void World::RunList(int list, void (Component::*call)(), const char* name) {
  auto& items = lists_[list];
  // Fixed up front, so a component enabled during this run gets its first call in the next one.
  const std::size_t count = items.size();
  ++listRunning_[list];
  // Calls may add entries (the vector may move) or clear any entry.
  for (std::size_t i = 0; i < count; ++i)
    if (items[i].started) DoWithGuard(*items[i].component, name, call);
  // Only the outermost run compacts, since a nested one would shift entries under the outer index.
  // From A, blank, C, the entry of C moves to index 1, its slot becomes 1 and the size drops to 2.
  if (--listRunning_[list] == 0 && listDirty_[list]) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
      if (!items[r].component) continue;
      items[r].component->slots_[list] = static_cast<int>(w);
      items[w++] = items[r];
    }
    items.resize(w);
    listDirty_[list] = false;
  }
}

void World::FrameCallNotWanted(Component& c, unsigned flag) {
  // Clearing the wish as well keeps a later enable from listing the component again.
  c.wants_ &= ~flag;
  RemoveFromList(flag == Component::kWantsUpdate ? kUpdate : flag == Component::kWantsFixedUpdate ? kFixed : kLate, c);
}

void World::RunPendingStarts() {
  // Repeats until the queue is empty, so components enabled by a Start get their own Start within
  // the same call.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    // The slots index pendingStarts_, which is now another vector; left in place, they would make
    // ForgetPendingStart blank an entry of the new queue.
    for (Component* c : batch)
      if (c) c->startSlot_ = -1;
    for (Component* c : batch) {
      if (!c) continue;  // freed while queued
      // Cleared before the checks below, so a component skipped for being disabled can be queued
      // again when it is enabled.
      c->startQueued_ = false;
      if (c->destroying_ || c->started_) continue;
      // A component disabled before its Start gets it when enabled again.
      if (!c->inEnabledState_) continue;
      c->started_ = true;
      // The entries have waited unstarted since the component was enabled; from here on the frame
      // runs call them.
      for (int l = 0; l < 3; ++l)
        if (c->slots_[l] >= 0) lists_[l][static_cast<std::size_t>(c->slots_[l])].started = true;
      DoWithGuard(*c, "Start", &Component::Start);
    }
  }
}

void World::RunFixedUpdate() { RunList(kFixed, &Component::FixedUpdate, "FixedUpdate"); }
void World::RunUpdate() { RunList(kUpdate, &Component::Update, "Update"); }
void World::RunLateUpdate() { RunList(kLate, &Component::LateUpdate, "LateUpdate"); }

namespace {
// The components of active objects not being destroyed; disabled ones too when asked.
template <class F>
void ForEachLiveComponent(const std::vector<Scene*>& scenes, bool includeDisabled, F&& f) {
  // State is tested as each object and component is reached, so one destroyed or deactivated by an
  // earlier callback is left out.
  for (Scene* s : scenes)
    for (GameObject* go : s->ObjectsDepthFirst())
      if (go->ActiveInHierarchy() && !go->IsDestroying())
        for (auto& c : go->Components())
          if ((includeDisabled || c->Enabled()) && !c->IsDestroying()) f(*c);
}
}  // namespace

// Pause and focus reach disabled components too.
void World::BroadcastApplicationPause(bool paused) {
  ForEachLiveComponent(AllScenes(), true, [&](Component& c) { ComponentCallbacks::ApplicationPause(c, paused); });
}
void World::BroadcastApplicationFocus(bool focused) {
  ForEachLiveComponent(AllScenes(), true, [&](Component& c) { ComponentCallbacks::ApplicationFocus(c, focused); });
}
void World::BroadcastApplicationQuit() {
  // Unlike pause and focus, quit passes over disabled components.
  ForEachLiveComponent(AllScenes(), false, [&](Component& c) { ComponentCallbacks::ApplicationQuit(c); });
}

// ---------------------------------------------------------------- destroy

void World::MarkDestroying(GameObject& object) {
  std::vector<Transform*> stack{object.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    go.destroying_ = true;
    for (auto& c : go.components_) MarkDestroying(*c);
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
}

void World::Destroy(GameObject& object) {
  // Marking covers the subtree, so a child of a destroyed object returns here and is not queued on
  // its own.
  if (object.destroying_) return;
  MarkDestroying(object);
  destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  // The hierarchy is linked through transforms, so an object cannot go on without one.
  if (dynamic_cast<Transform*>(&component)) throw std::invalid_argument("a Transform cannot be destroyed; destroy its object");
  if (component.destroying_) return;
  MarkDestroying(component);
  destroyComponents_.push_back(&component);
}

// No frame call reaches a component from the moment it is destroyed.
void World::MarkDestroying(Component& c) {
  c.destroying_ = true;
  // The enabled state is kept, because LeaveEnabledState needs it later to deliver OnDisable.
  for (int l = 0; l < 3; ++l) RemoveFromList(l, c);
}

void World::FinishComponent(Component& c) {
  // Destruction can reach a component by several paths, and this keeps OnDestroy to one call. A
  // component that never woke gets none, but its routines and tasks still end.
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.awoken_) DoWithGuard(c, "OnDestroy", &Component::OnDestroy);
  ObjectAccess::MarkGone(c);
  c.StopRoutines();
  c.KillTasks();
}

// Disables, then destroys, the given objects (with their subtrees) and single
// components, then frees their memory. The subtrees are disabled as they stand,
// then destroyed parents first, each object's children taken as they are once
// its OnDestroy ran: a descendant that an OnDestroy moved out of the destroyed
// subtrees before the destruction reached it survives (and is enabled again),
// and an object moved under a destroyed one goes with it.
void World::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
  // Every object of the destroyed subtrees as they stand, parents before children, each once.
  std::vector<GameObject*> marked, roots;
  std::unordered_set<GameObject*> markedSet;
  for (GameObject* root : objects) {
    // Queued objects may overlap. If child C was queued before its parent P, both become roots,
    // yet markedSet lets C into the marked list once and seen destroys it once.
    if (!root->IsAlive() || markedSet.count(root)) continue;
    roots.push_back(root);
    std::vector<Transform*> stack{root->transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (markedSet.insert(&t->gameObject()).second) marked.push_back(&t->gameObject());
      stack.insert(stack.end(), t->children_.rbegin(), t->children_.rend());
    }
  }
  // Single components of objects that go anyway go with them, unless their object survives.
  std::vector<Component*> deferred;
  // Three outcomes: already destroyed components are dropped, those on a living object stay, and
  // those on an object marked for destruction leave the list, held in deferred if that object is
  // in this batch.
  std::erase_if(components, [&](Component* c) {
    if (c->destroyed_) return true;
    if (!c->gameObject_->destroying_) return false;
    if (markedSet.count(c->gameObject_)) deferred.push_back(c);
    return true;
  });

  // All objects and components known at this point get OnDisable before the first OnDestroy, so no
  // OnDestroy runs while part of the batch is still enabled.
  for (Component* c : components) LeaveEnabledState(*c);
  for (GameObject* go : marked)
    for (auto& c : go->components_) LeaveEnabledState(*c);
  for (Component* c : components) FinishComponent(*c);

  std::vector<GameObject*> all;
  std::unordered_set<GameObject*> seen;
  auto destroyFrom = [&](GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!seen.insert(go).second) continue;
      if (!markedSet.count(go)) {
        // Moved under a destroyed object by an OnDestroy: it goes too.
        MarkDestroying(*go);
        for (std::size_t i = 0; i < go->components_.size(); ++i) LeaveEnabledState(*go->components_[i]);
      }
      all.push_back(go);
      for (std::size_t i = 0; i < go->components_.size(); ++i) FinishComponent(*go->components_[i]);
      ObjectAccess::MarkGone(*go);
      // Read after OnDestroy, so children it moved are seen where they now are. Pushed in reverse,
      // so the first child is popped first.
      for (auto it = go->transform_->children_.rbegin(); it != go->transform_->children_.rend(); ++it)
        stack.push_back(&(*it)->gameObject());
    }
  };
  for (GameObject* root : roots) destroyFrom(*root);
  // Objects moved under an object after its children were taken go as well.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t k = 0; k < all[i]->transform_->children_.size(); ++k)
      if (GameObject& child = all[i]->transform_->children_[k]->gameObject(); !seen.count(&child)) destroyFrom(child);

  // Objects an OnDestroy moved out survive.
  for (GameObject* go : marked) {
    // Marked but not reached means moved out in time. The flags of all survivors are cleared
    // before any is woken below, so their callbacks see one another as live.
    if (seen.count(go)) continue;
    go->destroying_ = false;
    for (auto& c : go->components_)
      if (std::find(deferred.begin(), deferred.end(), c.get()) == deferred.end()) c->destroying_ = false;
  }
  for (GameObject* go : marked)
    if (!seen.count(go) && go->activeInHierarchy_ && awakeScopes_ == 0 && go->scene_->started_)
      for (std::size_t i = 0; i < go->components_.size(); ++i) AwakeAndEnable(*go->components_[i]);
  // These were destroyed on their own account, so they go although their object survives; adding
  // them to components gets them freed below.
  for (Component* c : deferred)
    if (!seen.count(c->gameObject_)) {
      LeaveEnabledState(*c);
      FinishComponent(*c);
      components.push_back(c);
    }

  for (Component* c : components) {
    // The queue holds raw pointers, so its entry must be blanked before the component is erased.
    ForgetPendingStart(*c);
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  // A destroyed root may be a child of a live object: unhook it first. Then free
  // children before parents so that no child points at a freed parent.
  for (GameObject* go : all)
    if (!go->transform_->parent_ || !seen.count(&go->transform_->parent_->gameObject())) Detach(*go);
  for (auto it = all.rbegin(); it != all.rend(); ++it) Free(**it);
}

void World::ProcessDestroys() {
  // An OnDestroy may destroy more. The queues are swapped out so they can grow meanwhile, and the
  // loop goes on until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);
    DestroyNow(std::move(objects), std::move(components));
  }
}

// Afterwards the object is in neither a child list nor a root list, so the caller must free it or
// hook it up again.
void World::Detach(GameObject& object) {
  Transform* t = object.transform_;
  if (t->parent_) {
    auto& siblings = t->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
  } else {
    auto& roots = object.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
  }
}

void World::ForgetPendingStart(Component& c) {
  if (c.startSlot_ < 0) return;
  pendingStarts_[static_cast<std::size_t>(c.startSlot_)] = nullptr;
  c.startSlot_ = -1;
}

void World::Free(GameObject& object) {
  int slot = object.worldSlot_;
  if (slot < 0) return;
  object.worldSlot_ = -1;
  // The lists, the start queue and asleep_ do not own what they point to, so each reference is
  // blanked before the memory goes.
  for (auto& c : object.components_) {
    for (int l = 0; l < 3; ++l) RemoveFromList(l, *c);
    ForgetPendingStart(*c);
  }
  if (object.asleepSlot_ >= 0) {
    asleep_[static_cast<std::size_t>(object.asleepSlot_)] = nullptr;
    object.asleepSlot_ = -1;
  }
  // The last object fills the gap. Freeing slot 1 of 5 moves the object at 4 to slot 1, updates
  // its index and drops the end, so objects_ does not keep creation order.
  auto last = static_cast<std::size_t>(objects_.size() - 1);
  if (static_cast<std::size_t>(slot) != last) {
    std::swap(objects_[static_cast<std::size_t>(slot)], objects_[last]);
    objects_[static_cast<std::size_t>(slot)]->worldSlot_ = slot;
  }
  objects_.pop_back();
}

// ---------------------------------------------------------------- scene start and unload

void World::AwakeScene(Scene& scene) {
  // Set before the walk, so objects that an Awake creates or activates in this scene wake at once
  // instead of being missed by the list taken here.
  scene.started_ = true;
  for (GameObject* go : scene.ObjectsDepthFirst()) {
    if (!go->IsAlive() || !go->activeInHierarchy_ || go->destroying_) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) AwakeAndEnable(*go->components_[i]);
  }
}

void World::TearDownScene(Scene& scene) {
  // This one list serves all passes, so objects that callbacks move out of the scene are still
  // disabled, destroyed and brought back.
  std::vector<GameObject*> objects = scene.ObjectsDepthFirst();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    (*it)->destroying_ = true;
    for (auto c = (*it)->components_.rbegin(); c != (*it)->components_.rend(); ++c) {
      LeaveEnabledState(**c);
      MarkDestroying(**c);
    }
  }
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    for (auto c = (*it)->components_.rbegin(); c != (*it)->components_.rend(); ++c) FinishComponent(**c);
    ObjectAccess::MarkGone(**it);
  }
  // An OnDestroy may have moved objects of the scene under another scene's
  // objects: they are gone with the scene, so they come back to be freed with it.
  for (GameObject* go : objects) {
    if (go->scene_ == &scene) continue;
    Transform* parent = go->transform_->parent_;
    // Only the top of a moved branch is hooked up again. If P with child C was moved away, P
    // becomes a root here, and C, whose parent is back in this scene, keeps its link.
    if (!parent || parent->gameObject().scene_ != &scene) {
      Detach(*go);
      scene.roots_.push_back(go->transform_);
    }
    go->scene_ = &scene;
  }
  // Pending destroys of this scene are done with.
  std::erase_if(destroyObjects_, [&](GameObject* go) { return go->scene_ == &scene; });
  // Both queues drop the scene's entries, because FreeScene releases that memory and
  // ProcessDestroys would follow dead pointers.
  std::erase_if(destroyComponents_, [&](Component* c) { return c->gameObject_->scene_ == &scene; });
  scene.loaded_ = false;
}

void World::FreeScene(Scene& scene) {
  std::vector<GameObject*> objects = scene.ObjectsDepthFirst();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) Free(**it);
  scene.roots_.clear();
  // CreateGameObject falls back to the persistent scene until another scene is made active.
  if (active_ == &scene) active_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
}

}  // namespace engine
