#pragma once
// ItemLifeTimer: removes an item left lying free for too long. While the item
// lies free (available) its life time runs in game time; taking it into a
// holder pauses the count, and freeing it again starts the full time over.
// When the time runs out with the item still free, the timer's object goes.
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"
#include "game/world/item.h"

namespace game {

class ItemLifeTimer : public engine::Component {
public:
  ItemLifeTimer() { AsyncExtensions::Refresh(_token); }

  template <class V>
  void Fields(V& v) {
    v("_item", _item);
    v("_lifeTime", _lifeTime);
  }

protected:
  void OnEnable() override;
  // Renewed: the running waits end.
  void OnDisable() override { AsyncExtensions::Refresh(_token); }
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Task<> Count(engine::CancellationToken token);
  bool ItemIsFree() const;

  engine::Ref<Item> _item;
  int _lifeTime = 0;  // seconds
  CancellationSource _token;
};

}  // namespace game
