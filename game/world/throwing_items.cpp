/*
 * Follows the spawner's events to keep a list of live throwables and funnels their throw events
 * into one OnThrow. The constructor starts the listening and Dispose ends it; the handlers capture
 * this object, so Dispose has to run before it is destroyed.
 */
#include "game/world/throwing_items.h"

#include <algorithm>

#include "game/base/contracts/throwable_item.h"

namespace game {

ThrowingItems::ThrowingItems(ISpawner<Item>& spawner) : _spawner(spawner) {
  _spawnToken = _spawner.OnSpawn().Subscribe([this](Item& item) { TryAddItem(item); });
  _despawnToken = _spawner.OnDespawn().Subscribe([this](Item& item) { TryRemoveItem(item); });
}

void ThrowingItems::TryAddItem(Item& item) {
  auto* throwable = dynamic_cast<IThrowable*>(&item);
  if (!throwable) return;
  // The interface pointer identifies the entry on removal, and the Ref tells Dispose whether the
  // item still exists.
  _throwables.push_back({throwable, engine::Ref<Item>(item), throwable->OnThrow().Subscribe([this] { InvokeThrowing(); })});
}

void ThrowingItems::TryRemoveItem(Item& item) {
  auto* throwable = dynamic_cast<IThrowable*>(&item);
  if (!throwable) return;
  auto it = std::find_if(_throwables.begin(), _throwables.end(),
                         [&](const Listened& l) { return l.throwable == throwable; });
  // A throwable that was never added has no subscription here to undo.
  if (it == _throwables.end()) return;
  throwable->OnThrow().Unsubscribe(it->token);
  _throwables.erase(it);
}

void ThrowingItems::Dispose() {
  _spawner.OnSpawn().Unsubscribe(_spawnToken);
  _spawner.OnDespawn().Unsubscribe(_despawnToken);
  // Only the throwables still there: a destroyed one left through OnDespawn.
  for (const Listened& l : _throwables)
    if (l.item) l.throwable->OnThrow().Unsubscribe(l.token);
  _throwables.clear();
}

}  // namespace game
