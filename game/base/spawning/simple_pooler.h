#pragma once
// Spawning helpers for objects made from templates at run time.
//   IFactory<T> / SimpleFactory<T>: one copy of a template, plainly instantiated
//   (nothing injected; the copy awakes at once).
//   SimplePooler<T>: a pool over a factory. Get hands out the oldest free object
//   or makes a new one; Return frees one. The pool never activates, moves or
//   destroys its objects (its OnSpawn and OnReturn listeners do) and never
//   shrinks. Objects are held as Refs: one destroyed meanwhile reads as none.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/content_database.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"

namespace game {

template <class T>
class IFactory {
public:
  virtual ~IFactory() = default;
  virtual T* Create(const engine::TemplateRef<T>& t) = 0;
};

template <class T>
class SimpleFactory : public IFactory<T> {
public:
  T* Create(const engine::TemplateRef<T>& t) override { return &engine::Instantiate(t); }
};

template <class T>
class SimplePooler {
public:
  // Throws "Pooling objects cannot be null" without a template.
  SimplePooler(engine::TemplateRef<T> poolingObject, IFactory<T>& factory)
      : _factory(factory), _poolingObject(std::move(poolingObject)) {
    if (!_poolingObject) throw std::invalid_argument("Pooling objects cannot be null");
  }

  engine::Event<T&> OnSpawn;
  engine::Event<T&> OnReturn;

  // The oldest free object, else a new one; OnSpawn either way.
  T* Get() {
    T* object = nullptr;
    if (_returnedObjects.empty()) {
      object = _factory.Create(_poolingObject);
      _createdObjects.emplace_back(object);
    } else {
      object = _returnedObjects.front().Get();
      _returnedObjects.erase(_returnedObjects.begin());
      // A free object destroyed meanwhile is no longer handed out.
      if (!object) return Get();
    }
    OnSpawn.Raise(*object);
    return object;
  }

  // Nothing for none or an object already free; the pool does not check that it made it.
  void Return(T* object) {
    if (!object || IsFree(*object)) return;
    _returnedObjects.emplace_back(object);
    OnReturn.Raise(*object);
  }

  // Every created object not free, in creation order.
  void ReturnAll() {
    const auto created = _createdObjects;
    for (const engine::Ref<T>& ref : created)
      if (T* object = ref.Get()) Return(object);
  }

private:
  bool IsFree(const T& object) const {
    return std::any_of(_returnedObjects.begin(), _returnedObjects.end(),
                       [&](const engine::Ref<T>& free) { return free.Get() == &object; });
  }

  IFactory<T>& _factory;
  engine::TemplateRef<T> _poolingObject;
  std::vector<engine::Ref<T>> _returnedObjects;  // oldest first
  std::vector<engine::Ref<T>> _createdObjects;   // in creation order
};

}  // namespace game
