/*
 * Trades the fishing rod for a fish. OnInteract settles the outcome at once: the target is
 * disposed and the rod in the hands is replaced by its mock-up. Fishing then plays the rest step
 * by step, each awaited before the next, and ends by spawning the fish. Steps whose scene
 * reference is empty are skipped.
 */
#include "game/world/targets/lake.h"

#include <vector>

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"
#include "game/base/utils/poses.h"
#include "game/presentation/tweens/path_movement.h"
#include "game/world/targets/held_item.h"

namespace game {

void Lake::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  Dispose();
  if (engine::Transform* rod = _rodMockup.Get()) {
    rod->gameObject().SetActive(true);
    // Copied before DestroyItem takes the held rod away, so the glide in Fishing starts from the
    // hand.
    if (Item* held = player.HeldItem()) rod->SetPositionAndRotation(held->transform().Position(), held->transform().Rotation());
  }
  player.DestroyItem();
  ExtensionUtilities::Invoke(_startInteraction);
  Fishing().Forget();
}

engine::Task<> Lake::Fishing() {
  if (engine::GameObject* fish = _fishMockup.Get()) fish->SetActive(true);
  engine::Transform* rod = _rodMockup.Get();
  engine::Transform* point = _rodPoint.Get();
  if (rod && point) {
    // The mover and its path are locals of the coroutine, so they stay alive while the move is
    // awaited. The path has one point, the rod's resting pose.
    PathMovement placing(rod);
    std::vector<TweenPoint> path;
    path.emplace_back(point->Position(), point->Rotation(), false, _rodPlacingDuration, engine::Ease::Linear);
    co_await placing.Move(path);
  }
  if (BaseAnimation* fishing = _fishing.Get()) co_await fishing->Play();
  // Hidden just before the real fish is spawned, so the two are not shown together.
  if (engine::GameObject* fish = _fishMockup.Get()) fish->SetActive(false);
  SpawnFish();
  ExtensionUtilities::Invoke(_fishingEnd);
}

void Lake::SpawnFish() {
  engine::Transform* point = _fishPoint.Get();
  // Only the fish is lost here: the lake is already disposed, and Fishing still runs its end list.
  if (!_spawner || !point) {
    engine::Log::Error("{0}: Lake has no spawner or _fishPoint; no fish is made", gameObject().Path());
    return;
  }
  _spawner->Spawn(_fishTemplate, point->Position(), point->Rotation());
}

void Lake::OnDisposeInitialize() {
  SetIsAvailable(false);
  engine::Transform* rod = _rodMockup.Get();
  if (!rod) return;
  rod->gameObject().SetActive(true);
  // Sets directly the pose that the glide would have reached.
  if (engine::Transform* point = _rodPoint.Get()) rod->SetPositionAndRotation(point->Position(), point->Rotation());
}

}  // namespace game
