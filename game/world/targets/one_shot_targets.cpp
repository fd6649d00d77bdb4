/*
 * Four targets with one pattern: test the held item, run the start list, dispose, apply the
 * effect. Where the effect must also hold after a restore, it sits in a helper that both
 * OnInteract and OnDisposeInitialize call, so the two paths cannot drift apart. RopeFastening
 * differs: its look follows from availability and disposal, and its spawn happens only on use.
 */
#include "game/world/targets/one_shot_targets.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/targets/held_item.h"

namespace game {

void RoofNails::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Release();
  Dispose();
}

void RoofNails::OnDisposeInitialize() {
  SetIsAvailable(false);
  Release();
}

// Sets fixed end states and toggles nothing, so it gives the same result on use and on restore.
void RoofNails::Release() {
  if (engine::Transform* nails = _plankNails.Get()) nails->gameObject().SetActive(false);
  for (const engine::Ref<engine::Rigidbody>& plank : _planksRbs)
    if (engine::Rigidbody* body = plank.Get()) body->SetIsKinematic(false);
  if (engine::NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(false);
}

void RopeFastening::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  // From here on the fastening is already used up; without a spawner or a point it is still gone,
  // and only the item is missing.
  if (!_spawnItem) return;
  engine::Transform* point = _spawnPoint.Get();
  if (!_spawner || !point) {
    engine::Log::Error("{0}: RopeFastening has no spawner or _spawnPoint; its item is not made", gameObject().Path());
    return;
  }
  _spawner->Spawn(_item, point->Position(), point->Rotation());
}

void RopeFastening::OnAvailableChange() {
  DisposeInteraction::OnAvailableChange();
  // Both conditions are needed: a fastening that is available but already disposed stays hidden,
  // and so does an unused one that is not yet available.
  gameObject().SetActive(IsAvailable() && !IsDisposed());
}

void SawmillGenerator::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  PowerSawmill();
}

void SawmillGenerator::OnDisposeInitialize() {
  SetIsAvailable(false);
  // Reached on restore without a held item or the start list, so the power does not depend on the
  // player acting again.
  PowerSawmill();
}

// A missing controller is logged, but the generator stays disposed.
void SawmillGenerator::PowerSawmill() {
  if (SawmillController* sawmill = _sawmillController.Get())
    sawmill->ActivateController();
  else
    engine::Log::Error("{0}: SawmillGenerator has no _sawmillController; nothing is powered", gameObject().Path());
}

void SchoolGridFence::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  ShowBroken();
}

void SchoolGridFence::OnDisposeInitialize() {
  SetIsAvailable(false);
  ShowBroken();
}

// Each fence is switched on its own, so one empty reference does not stop the other from changing.
void SchoolGridFence::ShowBroken() {
  if (engine::GameObject* broken = _brokenFence.Get()) broken->SetActive(true);
  if (engine::GameObject* full = _fullFence.Get()) full->SetActive(false);
}

}  // namespace game
