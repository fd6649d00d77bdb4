#include "game/world/character_inventory.h"

#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace game {

CharacterInventory::CharacterInventory(engine::Transform& itemPoint, engine::Transform& cameraPoint, PlayerData& data)
    : _itemPoint(itemPoint), _cameraPoint(cameraPoint), _data(data) {}

bool CharacterInventory::TryReceive(Item* item) {
  if (!item || item == _heldItem.Get()) return false;
  DropItem();
  _heldItem = item;
  item->SetIsAvailable(false);
  if (engine::Rigidbody* body = item->Body()) {
    body->SetVelocity(engine::math::kZero);
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
  }
  engine::Transform& t = item->transform();
  t.SetParent(_itemPoint.Get());
  item->gameObject().SetLayer(engine::LayerMask::NameToLayer("Overlay"));
  engine::Tweens::LocalMove(t, engine::math::kZero, _data.AnimationDuration()).SetEase(engine::Ease::Linear);
  engine::Tweens::LocalRotate(t, engine::math::Identity(), _data.AnimationDuration()).SetEase(engine::Ease::Linear);
  _onPickup.Raise(*item);
  return true;
}

Item* CharacterInventory::Release() {
  Item* item = _heldItem.Get();
  _heldItem = nullptr;
  if (!item) return nullptr;
  engine::Tweens::Kill(item->transform());
  item->transform().SetParent(nullptr);
  item->gameObject().SetActive(true);
  item->SetIsAvailable(true);
  if (engine::Rigidbody* body = item->Body()) {
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
  }
  return item;
}

bool CharacterInventory::TryHandOverTo(IItemsReciving& receiver) {
  Item* item = _heldItem.Get();
  if (!item) return false;
  _heldItem = nullptr;
  if (!receiver.TryReceive(item)) {
    _heldItem = item;
    return false;
  }
  _onDrop.Raise(*item);
  return true;
}

void CharacterInventory::DropItem(float force) {
  Item* item = Release();
  if (!item) return;
  if (engine::Rigidbody* body = item->Body()) {
    const engine::Vector3 aim = _cameraPoint ? _cameraPoint->Forward() : engine::math::kForward;
    body->AddForce(aim * force, engine::ForceMode::Impulse);
  }
}

void CharacterInventory::DestroyItem() {
  Item* item = _heldItem.Get();
  if (!item) return;
  _onDrop.Raise(*item);
  _heldItem = nullptr;
  engine::Destroy(item->gameObject());
}

void CharacterInventory::ApplyHeldItem(Player& actor) {
  if (Item* item = _heldItem.Get()) item->Apply(actor);
}

void CharacterInventory::ShowItem() {
  if (Item* item = _heldItem.Get()) item->gameObject().SetActive(true);
}

void CharacterInventory::HideItem() {
  if (Item* item = _heldItem.Get()) item->gameObject().SetActive(false);
}

}  // namespace game
