#pragma once
// PutBasketListener: runs its actions each time the bike basket receives an
// item while the listener is available (SetActive; not saved). It follows the
// basket while enabled.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/world/scene_actions.h"
#include "game/world/bike_basket.h"

namespace game {

class PutBasketListener : public engine::Component, public IActivatable {
public:
  using Interfaces = engine::di::Interfaces<IActivatable>;

  void SetActive(bool active) override { _isAvailable = active; }
  bool IsAvailable() const { return _isAvailable; }

  template <class V>
  void Fields(V& v) {
    v("_basket", _basket);
    v("_isAvailable", _isAvailable);
    v("_events", _events);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<BikeBasket> _basket;
  bool _isAvailable = false;
  std::vector<engine::InterfaceRef<IEvent>> _events;
  // The basket subscribed to, so that the handler leaves the same one.
  engine::Ref<BikeBasket> _subscribed;
  engine::EventToken _token;
};

}  // namespace game
