#pragma once
// ThrowInteraction: the throwing station, a modal interaction in which the
// player stands at a fixed camera view and throws the held throwable with the
// action button. Content binds it as IItemStoring (the throwable finds its
// holder through the scene's storage index) and as IContinuous.
//
//   enter:     renew the token; the view from its defaults, played with the
//              token (not awaited); a held item with an action of its own is
//              handed to the station, which then offers the action; the icon
//              hidden; OnEnter.
//   receive:   the item held (no tween), parented to the main camera keeping
//              its world pose and its layer; OnPickup. A second item is refused.
//   action:    nothing without an item; otherwise the item is freed and applied
//              (a throwable flies from the station's drop receiver, which sits at
//              `_itemPoint` and aims from the view's look target), and only the
//              way back stays offered.
//   back:      the view is stopped (a move into it that still runs halts), then
//              played back to the player's camera point with the player's borders;
//              an item still held goes back to the hands; the icon shown while
//              available; OnExit.
//   interrupt: cancel the token (the way back does not play), back, OnInterrupted.
//
// Its id is its unique id, or `_id` when `_isUniqueId` is off. A station left
// out of the storage index cannot throw: that is logged once, when it is injected.
//
// Content fields: those of InteractableEntity, then "_changeCameraView",
// "_itemPoint", "_isUniqueId", "_uniqueid", "_id".
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/unique_id.h"
#include "game/base/contracts/item_contracts.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/change_camera_view.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/player/player_data.h"
#include "game/world/item.h"
#include "game/world/items_drop.h"

namespace game {

class SceneStorageHandler;

class ThrowInteraction : public InteractableEntity,
                         public IContinuous,
                         public IReturnable,
                         public IActing,
                         public IItemsTransmitting,
                         public IItemStoring {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IContinuous, IPermissive, IInterrupting, IReturnable,
                                            IActing, IItemsTransmitting, IItemsReciving, IItemStoring, IPickingUp>;

  // Makes the drop receiver (the item point, the view's look target as it is
  // now, the wall pull-back duration). `storages` is only asked whether it
  // indexes this station.
  void Construct(Player& player, PlayerData& data, SceneStorageHandler* storages);

  void Interact(Player& player) override;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  engine::Event<Item&>& OnPickup() override { return _onPickup; }
  ContiniousPermissions& Permessions() override { return _permessions.Permissions(); }
  void Interrupt() override;
  void Back() override;
  void Action() override;

  bool TryHandOverTo(IItemsReciving& receiver) override;
  engine::Transform& ItemPoint() const override { return _itemPoint ? *_itemPoint : transform(); }
  bool TryReceive(Item* item) override;
  Item* HeldItem() const override { return _heldItem.Get(); }
  std::string Id() const override;
  void DropItem(float force) override;

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_changeCameraView", _changeCameraView);
    v("_itemPoint", _itemPoint);
    v("_isUniqueId", _isUniqueId);
    v("_uniqueid", _uniqueid);
    v("_id", _id);
  }

protected:
  void OnDestroy() override;

private:
  ChangeCameraView& View() const;
  Player& Actor() const;
  void ChangePermissions(bool acting);

  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Event<Item&> _onPickup;
  engine::Ref<ChangeCameraView> _changeCameraView;
  engine::Ref<engine::Transform> _itemPoint;
  bool _isUniqueId = true;
  engine::Ref<engine::UniqueId> _uniqueid;
  std::string _id;
  CancellationSource _token;
  // Made with the component: the interaction control reads it before Construct.
  ContiniousPermissions::Data _permessions{nullptr, nullptr, nullptr, true, true, false, false, true, false};
  Player* _player = nullptr;
  std::optional<ItemsDrop> _itemsDrop;
  engine::Ref<Item> _heldItem;
};

}  // namespace game
