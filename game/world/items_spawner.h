#pragma once
// Making items at run time: ItemsSpawner makes them through the scene's
// runtime factory (every component of the copy injected before it wakes) and
// reports them: OnSpawn when one is made, OnDespawn once when a spawned one is
// destroyed (held or not). Items placed in the scene file, or instantiated any
// other way, pass through neither event.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "game/base/spawning/runtime_factory.h"
#include "game/world/item.h"

namespace game {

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
