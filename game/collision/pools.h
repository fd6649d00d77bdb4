#pragma once
// Pools of scene objects (audio sources and the like). A pool instantiates its
// template a fixed number of times under its own object, which survives scene
// loads; a free object is an inactive one. When none is free, the pool's
// fallback mode may hand out a busy one: the lowest priority below the request,
// or the one retrieved longest ago. Users never destroy pooled objects; they
// return them with MakeAvailable.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace game {

enum class ObjectPoolFallbackMode { None = 0, LowerPriority = 1, Oldest = 2 };
ENGINE_ENUM(ObjectPoolFallbackMode, None, LowerPriority, Oldest)

class PooledObject : public engine::Component {
public:
  engine::Transform* OriginalParent() const { return _originalParent.Get(); }
  void SetOriginalParent(engine::Transform* parent) { _originalParent = parent; }
  std::int32_t LastRetrievedFrame() const { return _lastRetrievedFrame; }
  void SetLastRetrievedFrame(std::int32_t frame) { _lastRetrievedFrame = frame; }
  std::int32_t Priority() const { return _priority; }
  void SetPriority(std::int32_t priority) { _priority = priority; }
  // Grows at every retrieval. A user that remembers it can tell that the object
  // was taken over by a later request.
  std::uint32_t RetrievalCount() const { return _retrievalCount; }

  // Stamps the frame and the priority and activates the object.
  virtual void Retrieve(std::int32_t priority);
  // Deactivates the object, gives it the lowest priority and puts it back under
  // its original parent (keeping its local pose).
  virtual void MakeAvailable();
  // Free while not active in the hierarchy.
  virtual bool IsAvailable() const;

private:
  engine::Ref<engine::Transform> _originalParent;
  std::int32_t _lastRetrievedFrame = 0;
  std::int32_t _priority = INT_MIN;
  std::uint32_t _retrievalCount = 0;
};

// The name a template goes by: the last part of its resources key.
std::string TemplateName(const engine::TemplateHandle& t);

template <class T>
class ObjectPool : public engine::Component {
public:
  const engine::TemplateRef<T>& Template() const { return _template; }
  void SetTemplate(const engine::TemplateRef<T>& t) { _template = t; }
  int PoolSize() const { return static_cast<int>(pooledObjects.size()); }
  ObjectPoolFallbackMode FallbackMode() const { return _fallbackMode; }
  // The pooled objects, by index (empty entries once destroyed).
  const std::vector<engine::Ref<T>>& Objects() const { return pooledObjects; }

  // Makes `poolSize` copies of the template, index 0 upwards, each free.
  virtual void Initialize(int poolSize, ObjectPoolFallbackMode fallbackMode) {
    Fill(poolSize, fallbackMode, nullptr);
  }
  // The same with the template's own pool size and fallback mode, which its
  // first copy tells; a size of 0 or less leaves the pool empty.
  void InitializeWithTemplateSettings() {
    T* first = createPooledObjectInstance(0);
    int size = first ? first->PoolSize() : 0;
    ObjectPoolFallbackMode mode = first ? first->PoolFallbackMode() : ObjectPoolFallbackMode::None;
    if (first && size <= 0) {
      engine::Destroy(first->gameObject());
      first = nullptr;
    }
    Fill(size, mode, first);
  }

  // A free object (the scan starts where the last free one was found), else the
  // fallback's choice, else false. A busy object handed out is taken over as it
  // is: its previous user is not told.
  virtual bool GetObject(std::int32_t priority, T*& result) {
    result = nullptr;
    std::size_t n = pooledObjects.size();
    T* lower = nullptr;
    T* oldest = nullptr;
    for (std::size_t step = 0; step < n; ++step) {
      std::size_t i = (lastAvailable + step) % n;
      T* entry = pooledObjects[i].Get();
      if (!entry) continue;
      if (entry->IsAvailable()) {
        lastAvailable = i;
        entry->Retrieve(priority);
        result = entry;
        return true;
      }
      if (entry->Priority() < priority && (!lower || entry->Priority() < lower->Priority())) lower = entry;
      if (!oldest || entry->LastRetrievedFrame() < oldest->LastRetrievedFrame()) oldest = entry;
    }
    if (_fallbackMode == ObjectPoolFallbackMode::LowerPriority) result = lower;
    else if (_fallbackMode == ObjectPoolFallbackMode::Oldest) result = oldest;
    if (!result) return false;
    result->Retrieve(priority);
    return true;
  }

  void ReturnAllObjectsToPool() {
    for (auto& entry : pooledObjects)
      if (T* t = entry.Get()) t->MakeAvailable();
  }

protected:
  // A copy of the template under the pool, named after it and its index, free.
  virtual T* createPooledObjectInstance(int index) {
    if (!_template) return nullptr;
    T& made = engine::Instantiate(_template, &transform());
    made.SetOriginalParent(&transform());
    made.gameObject().SetName(TemplateName(_template) + "_" + std::to_string(index));
    made.MakeAvailable();
    return &made;
  }

  // Replaces every entry whose object was destroyed by a new copy at the same index.
  void RefillDestroyed() {
    for (std::size_t i = 0; i < pooledObjects.size(); ++i)
      if (!pooledObjects[i].Get()) pooledObjects[i] = createPooledObjectInstance(static_cast<int>(i));
  }

  // The pooled objects go with the pool.
  void OnDestroy() override {
    for (auto& entry : pooledObjects)
      if (T* t = entry.Get(); t && !t->gameObject().IsDestroying()) engine::Destroy(t->gameObject());
  }

private:
  void Fill(int poolSize, ObjectPoolFallbackMode fallbackMode, T* first) {
    _fallbackMode = fallbackMode;
    pooledObjects.clear();
    lastAvailable = 0;
    if (poolSize <= 0) return;
    pooledObjects.reserve(static_cast<std::size_t>(poolSize));
    for (int i = 0; i < poolSize; ++i) pooledObjects.emplace_back(i == 0 && first ? first : createPooledObjectInstance(i));
  }

  engine::TemplateRef<T> _template;
  ObjectPoolFallbackMode _fallbackMode = ObjectPoolFallbackMode::None;
  std::vector<engine::Ref<T>> pooledObjects;
  std::size_t lastAvailable = 0;
};

// The pools of one kind, one per template.
template <class TPool, class T>
class ObjectPoolGroup {
public:
  // The pool of the template, made when missing with the given settings; false
  // without a template.
  bool GetOrCreatePool(const engine::TemplateRef<T>& t, int poolSize, ObjectPoolFallbackMode mode, TPool*& pool) {
    return GetPool(t, pool) || CreatePool(t, poolSize, mode, pool);
  }
  // The same with the template's own pool settings.
  bool GetOrCreatePool(const engine::TemplateRef<T>& t, TPool*& pool) {
    return GetPool(t, pool) || Create(t, pool, [](TPool& made) { made.InitializeWithTemplateSettings(); });
  }
  // The first pool of the group whose template is `t`.
  bool GetPool(const engine::TemplateRef<T>& t, TPool*& pool) const {
    pool = nullptr;
    if (!t) return false;
    for (const auto& entry : pools)
      if (TPool* p = entry.Get(); p && p->Template().Get() == t.Get()) {
        pool = p;
        return true;
      }
    return false;
  }
  // A new pool object "Object Pool (<template>)" that survives scene loads.
  bool CreatePool(const engine::TemplateRef<T>& t, int poolSize, ObjectPoolFallbackMode mode, TPool*& pool) {
    return Create(t, pool, [&](TPool& made) { made.Initialize(poolSize, mode); });
  }
  // An object of the template's pool (made with the template's own settings when
  // missing) for the priority: a free one, else the fallback's choice; null
  // without a template or when the pool gives none.
  T* Take(const engine::TemplateRef<T>& t, std::int32_t priority) {
    TPool* pool = nullptr;
    T* object = nullptr;
    if (!t || !GetOrCreatePool(t, pool) || !pool->GetObject(priority, object)) return nullptr;
    return object;
  }
  void Add(TPool& pool) { pools.emplace_back(&pool); }
  void Remove(TPool& pool) {
    std::erase_if(pools, [&](const engine::Ref<TPool>& p) { return !p || p.Get() == &pool; });
  }
  void ReturnAllObjectsToPools() {
    for (auto& entry : pools)
      if (TPool* p = entry.Get()) p->ReturnAllObjectsToPool();
  }
  const std::vector<engine::Ref<TPool>>& Pools() const { return pools; }

private:
  template <class Init>
  bool Create(const engine::TemplateRef<T>& t, TPool*& pool, Init&& initialize) {
    pool = nullptr;
    if (!t) return false;
    engine::World& world = engine::World::Get();
    engine::GameObject& go = world.CreateGameObject("Object Pool (" + TemplateName(t) + ")");
    world.MakePersistent(go);
    TPool& made = go.AddComponent<TPool>();
    made.SetTemplate(t);
    initialize(made);
    Add(made);
    pool = &made;
    return true;
  }

  std::vector<engine::Ref<TPool>> pools;
};

}  // namespace game
