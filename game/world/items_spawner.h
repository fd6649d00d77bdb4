#pragma once
// Making items at run time. DefaultFactory instantiates a template through the
// scene's container (every component of the copy injected before it wakes);
// ItemsSpawner makes items through it and reports them: OnSpawn when one is
// made, OnDespawn when a spawned one is destroyed. Items placed in the scene
// file pass through neither event.
// Stand-ins until the spawning services are built: no pools.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/injection.h"
#include "engine/scene/ref.h"
#include "game/world/item.h"

namespace engine::di {
class Container;
}

namespace game {

template <class T>
class IRuntimeFactory {
public:
  virtual ~IRuntimeFactory() = default;
  // The copy's T; throws when the template's root has none.
  virtual T* Create(const engine::TemplateHandle& t, const engine::Vector3& position,
                    const engine::Quaternion& rotation) = 0;
};

template <class T>
class DefaultFactory : public IRuntimeFactory<T> {
public:
  using Inject = engine::di::Ctor<engine::di::Container&>;
  explicit DefaultFactory(engine::di::Container& container) : _container(container) {}

  T* Create(const engine::TemplateHandle& t, const engine::Vector3& position,
            const engine::Quaternion& rotation) override {
    engine::GameObject& go = engine::InstantiateInjected(_container, t, position, rotation);
    T* component = go.GetComponent<T>();
    if (!component) throw engine::ContentError("template " + t.Key() + " has no " + std::string(engine::TypeName<T>()));
    return component;
  }

private:
  engine::di::Container& _container;
};

template <class T>
class ISpawner {
public:
  virtual ~ISpawner() = default;
  virtual engine::Event<T&>& OnSpawn() = 0;
  virtual engine::Event<T&>& OnDespawn() = 0;
  // None, and nothing raised, without a template.
  virtual T* Spawn(const engine::TemplateHandle& t, const engine::Vector3& position,
                   const engine::Quaternion& rotation) = 0;
};

class ItemsSpawner : public ISpawner<Item> {
public:
  using Inject = engine::di::Ctor<IRuntimeFactory<Item>&>;
  explicit ItemsSpawner(IRuntimeFactory<Item>& factory) : _factory(factory) {}

  engine::Event<Item&>& OnSpawn() override { return _onSpawn; }
  engine::Event<Item&>& OnDespawn() override { return _onDespawn; }
  Item* Spawn(const engine::TemplateHandle& t, const engine::Vector3& position,
              const engine::Quaternion& rotation) override {
    if (!t) return nullptr;
    Item* item = _factory.Create(t, position, rotation);
    auto token = std::make_shared<engine::EventToken>();
    *token = item->OnDestruction.Subscribe([this, token](Item& destroyed) {
      destroyed.OnDestruction.Unsubscribe(*token);
      _onDespawn.Raise(destroyed);
    });
    _onSpawn.Raise(*item);
    return item;
  }

private:
  IRuntimeFactory<Item>& _factory;
  engine::Event<Item&> _onSpawn, _onDespawn;
};

}  // namespace game
