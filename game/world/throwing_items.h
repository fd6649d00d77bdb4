#pragma once
// ThrowingItems: one event for every throw of the scene's spawned throwables
// (the player's throw sound listens to it). Items placed in the scene file are
// not relayed.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/world/items_spawner.h"

namespace game {

class IThrowable;

class ThrowingItems : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<ISpawner<Item>&>;
  explicit ThrowingItems(ISpawner<Item>& spawner);

  engine::Event<> OnThrow;

  // Listens to the item's throws when it is a throwable; other items are ignored.
  void TryAddItem(Item& item);
  void TryRemoveItem(Item& item);
  void InvokeThrowing() { OnThrow.Raise(); }
  void Dispose() override;

private:
  struct Listened {
    IThrowable* throwable;
    engine::Ref<Item> item;
    engine::EventToken token;
  };

  ISpawner<Item>& _spawner;
  engine::EventToken _spawnToken, _despawnToken;
  std::vector<Listened> _throwables;
};

}  // namespace game
