/*
 * Keeps one item between the player's hands and a throw while the camera sits at a fixed view.
 * Interact hands the item over to TryReceive; Action applies it, and a throwable answers by
 * calling DropItem, which passes it on to _itemsDrop. Back returns an item that was not thrown.
 * Construct must run first, as it supplies the player and the drop receiver.
 */
#include "game/world/throw_interaction.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/player/camera/main_camera.h"
#include "game/player/player.h"
#include "game/world/storages.h"

namespace game {

void ThrowInteraction::Construct(Player& player, PlayerData& data, SceneStorageHandler* storages) {
  _player = &player;
  // Without a view, or with a view that has no target, the drop receiver aims from the station's
  // own transform.
  engine::Transform* cameraPoint = _changeCameraView ? _changeCameraView->CameraTarget() : nullptr;
  _itemsDrop.emplace(ItemPoint(), cameraPoint ? *cameraPoint : transform(), data.WallDropDuration());
  _token = std::make_unique<engine::CancellationTokenSource>();
  ChangePermissions(false);
  IItemStoring* indexed = nullptr;
  // An id that resolves to a different storage is logged as well, not just an absent one.
  if (!storages || !storages->TryGetStorage(Id(), indexed) || indexed != this)
    engine::Log::Error("The throwing station {0} (id \"{1}\") is not among the scene's item storages: it cannot throw",
                       gameObject().Path(), Id());
}

ChangeCameraView& ThrowInteraction::View() const {
  // Interact gets here before it touches the hands, the icon or the permissions, so a missing view
  // leaves those unchanged.
  if (!_changeCameraView) throw std::invalid_argument("the throwing station " + gameObject().Path() + " has no view");
  return *_changeCameraView;
}

Player& ThrowInteraction::Actor() const {
  if (!_player) throw std::logic_error("the throwing station " + gameObject().Path() + " was not constructed");
  return *_player;
}

void ThrowInteraction::ChangePermissions(bool acting) {
  // The flags equal the field's initial ones; only the targets differ, and the second is set only
  // while there is an item to act on.
  _permessions.ChangeData(this, acting ? this : nullptr, nullptr, true, true, false, false, true, false);
}

void ThrowInteraction::Interact(Player& player) {
  // A cancelled source stays cancelled, so each entry needs a fresh one for Interrupt to cancel.
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  ChangeCameraView& view = View();
  view.ToDefault();
  view.Play(token).Forget();
  Item* held = player.HeldItem();
  // The order matters: handing over moves the item, so it is tried only after the activation
  // check. An item without an action stays in the hands.
  const bool handed = held && held->Permissions().CanActivate && player.TryHandOverTo(*this);
  ChangePermissions(handed);
  SetActiveIcon(false);
  _onEnter.Raise();
}

bool ThrowInteraction::TryReceive(Item* item) {
  // On false the giver keeps the item, as TryHandOverTo below does.
  if (!item || _heldItem) return false;
  _heldItem = item;
  // No tween here: one still running (into the hands, or a pull-back) ends.
  item->StopMovement();
  item->ToRetentionState();
  // The item stays where the hands had it and goes along with the camera.
  if (engine::Camera* camera = FindMainCamera()) item->transform().SetParent(&camera->transform(), true);
  _onPickup.Raise(*item);
  return true;
}

void ThrowInteraction::Action() {
  Item* item = _heldItem.Get();
  if (!item) return;
  item->ToDefaultState();
  // A throwable's Apply comes back through DropItem, which clears _heldItem; the local pointer
  // stays usable across that.
  item->Apply(Actor());
  ChangePermissions(false);
}

void ThrowInteraction::Back() {
  ChangeCameraView& view = View();
  // A move into the view that still runs would make the way back fail to start.
  view.Stop();
  const engine::CancellationToken token = _token ? _token->Token() : engine::CancellationToken();
  view.ToPlayer(token).Forget();
  // Cleared only if the hands accept. A refused item stays here, and after a throw there is
  // nothing to return.
  if (_heldItem && Actor().TryReceive(_heldItem.Get())) _heldItem = nullptr;
  SetActiveIcon(IsAvailable());
  _onExit.Raise();
}

void ThrowInteraction::Interrupt() {
  // Must precede Back, which reads this token for the camera's return.
  AsyncExtensions::TryCancel(_token);
  Back();
  _onInterrupted.Raise();
}

bool ThrowInteraction::TryHandOverTo(IItemsReciving& receiver) {
  if (!receiver.TryReceive(_heldItem.Get())) return false;
  _heldItem = nullptr;
  return true;
}

void ThrowInteraction::DropItem(float force) {
  if (!_heldItem || !_itemsDrop) return;
  // Set before the handover, because taking the item is what sends it off.
  _itemsDrop->DropForce = force;
  TryHandOverTo(*_itemsDrop);
}

std::string ThrowInteraction::Id() const {
  // _id is no fallback here: with _isUniqueId on it is ignored even when _uniqueid is unset.
  if (!_isUniqueId) return _id;
  return _uniqueid ? _uniqueid->Id() : std::string();
}

// Ends a view move that still runs on the token when the station goes away.
void ThrowInteraction::OnDestroy() { AsyncExtensions::CancelAndDispose(_token); }

}  // namespace game
