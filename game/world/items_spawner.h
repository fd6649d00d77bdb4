#pragma once
// Making items at run time: ItemsSpawner makes them through the scene's
// runtime factory (every component of the copy injected before it wakes) and
// reports them: OnSpawn when one is made, OnDespawn once when a spawned one is
// destroyed (held or not). Items placed in the scene file, or instantiated any
// other way, pass through neither event.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
  // Items that outlive the spawner stop reporting to it.
  ~ItemsSpawner() override {
    for (auto& [item, token] : _spawned)
      if (Item* alive = item.Get()) alive->OnDestruction.Unsubscribe(token);
  }
  ItemsSpawner(const ItemsSpawner&) = delete;
  ItemsSpawner& operator=(const ItemsSpawner&) = delete;

  engine::Event<Item&>& OnSpawn() override { return _onSpawn; }
  engine::Event<Item&>& OnDespawn() override { return _onDespawn; }
  Item* Spawn(const engine::TemplateHandle& t, const engine::Vector3& position,
              const engine::Quaternion& rotation) override {
    if (!t) return nullptr;
    Item* item = _factory.Create(t, position, rotation);
    std::erase_if(_spawned, [](const auto& entry) { return !entry.first; });
    const engine::EventToken token = item->OnDestruction.Subscribe([this](Item& destroyed) { Despawn(destroyed); });
    _spawned.emplace_back(engine::Ref<Item>(item), token);
    _onSpawn.Raise(*item);
    return item;
  }

private:
  void Despawn(Item& item) {
    auto it = std::find_if(_spawned.begin(), _spawned.end(), [&](const auto& entry) { return entry.first.Get() == &item; });
    if (it == _spawned.end()) return;
    item.OnDestruction.Unsubscribe(it->second);
    _spawned.erase(it);
    _onDespawn.Raise(item);
  }

  IRuntimeFactory<Item>& _factory;
  engine::Event<Item&> _onSpawn, _onDespawn;
  std::vector<std::pair<engine::Ref<Item>, engine::EventToken>> _spawned;
};

}  // namespace game
