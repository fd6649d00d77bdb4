/*
 * Runs a two-stage interaction as tasks that OnInteract does not wait for. _isRotated selects the
 * stage: Rotate sets it, and later uses go on to the held-item check and Open.
 */
#include "game/world/targets/toy_car.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/targets/held_item.h"

namespace game {

void ToyCar::OnInteract(Player& player) { Use(player).Forget(); }

engine::Task<> ToyCar::Use(Player& player) {
  ExtensionUtilities::Invoke(_startInteraction);
  if (_isRotated) {
    if (HeldItemApplies(player, *this))
      co_await Open();
    else
      ExtensionUtilities::Invoke(_invalidInteraction);
  } else if (IsAvailable()) {
    ExtensionUtilities::Invoke(_startRotate);
    Rotate().Forget();
  }
}

engine::Task<> ToyCar::Open() {
  // Precedes the first co_await, so the car already counts as used while the open animation plays.
  Dispose();
  Item* battery = nullptr;
  if (engine::Transform* point = _spawnPoint.Get(); point && _spawner)
    battery = _spawner->Spawn(_batteryTemplate, point->Position(), point->Rotation());
  if (!battery) engine::Log::Error("{0}: ToyCar made no battery (no spawner, _spawnPoint or template)", gameObject().Path());
  // A Ref instead of the raw pointer: the battery may be destroyed during the await below, and Get
  // then gives null.
  engine::Ref<Item> spawned(battery);
  if (battery) battery->gameObject().SetActive(false);
  if (AnimatorExtension* animations = _animations.Get()) {
    // Rotate plays the same animator under its editor state name, so the name is switched only
    // here, before Play.
    animations->ChangeAnimationStateName(_openAnimationName);
    co_await animations->Play();
  }
  if (Item* shown = spawned.Get()) shown->gameObject().SetActive(true);
  if (engine::GameObject* mesh = _batteryMesh.Get()) mesh->SetActive(false);
  ExtensionUtilities::Invoke(_openCar);
}

engine::Task<> ToyCar::Rotate() {
  SetIsAvailable(false);
  if (AnimatorExtension* animations = _animations.Get()) co_await animations->Play();
  // Flipped after the animation, so a use made during the turn still takes the upright branch and
  // stops at its availability check.
  _isRotated = !_isRotated;
  SetIsAvailable(true);
}

void ToyCar::OnDisposeInitialize() {
  SetIsAvailable(false);
  // Follows the availability change, so the car ends up shown whatever that change did to the
  // object.
  gameObject().SetActive(true);
  if (engine::GameObject* mesh = _batteryMesh.Get()) mesh->SetActive(false);
  if (engine::GameObject* cap = _batteryCap.Get()) cap->SetActive(false);
}

}  // namespace game
