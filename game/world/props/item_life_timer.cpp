/*
 * Destroys the timer's object once its item has been free for a whole life time, using one Count
 * coroutine that alternates between waiting for expiry and waiting for the item to be freed.
 */
#include "game/world/props/item_life_timer.h"

#include <functional>

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace game {

void ItemLifeTimer::OnEnable() {
  if (!_token) AsyncExtensions::Refresh(_token);
  // The coroutine keeps the token of this enabling, so the refresh in OnDisable ends it and the
  // next OnEnable starts a separate count.
  Count(_token->Token()).Forget();
}

bool ItemLifeTimer::ItemIsFree() const {
  Item* item = _item.Get();
  return item && item->IsAvailable();
}

engine::Task<> ItemLifeTimer::Count(engine::CancellationToken token) {
  while (true) {
    // Whichever comes first: the life time or the item taken by a holder.
    const double end = engine::Time::TimeSinceStart() + _lifeTime;
    // The deadline is fixed for each pass. With a life time of 10, an item taken at second 6 and
    // freed at second 20 goes at second 30.
    std::function<bool()> over = [this, end] { return engine::Time::TimeSinceStart() >= end || !ItemIsFree(); };
    co_await engine::WaitUntil(over, token);
    // The wait ends for either reason, so the item's state decides: one taken just as the time
    // runs out is kept.
    if (ItemIsFree()) {
      engine::Destroy(gameObject());
      co_return;
    }
    co_await engine::WaitUntil([this] { return ItemIsFree(); }, token);
  }
}

}  // namespace game
