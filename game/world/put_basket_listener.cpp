/*
 * The basket subscription lasts from enable to disable; availability is checked at each received
 * item, so SetActive takes effect without a new subscription.
 */
#include "game/world/put_basket_listener.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void PutBasketListener::OnEnable() {
  _subscribed = _basket;
  if (BikeBasket* basket = _subscribed.Get()) _token = basket->OnReceiveItem.Subscribe([this] {
    if (_isAvailable) ExtensionUtilities::Invoke(_events);
  });
}

void PutBasketListener::OnDisable() {
  if (BikeBasket* basket = _subscribed.Get()) basket->OnReceiveItem.Unsubscribe(_token);
  _subscribed = nullptr;
}

}  // namespace game
