/*
 * Defines what a held item does to the target it is applied to, one overload per accepted pair.
 * Most log the use and return true, which lets a caller such as WallHole::OnInteract go on with
 * its own sequence. Items that are used up are destroyed through the player as the last step,
 * after their own data has been read.
 */
#include "game/world/item_kinds.h"

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/player.h"
#include "game/publisher/analytics_manager.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/interactions/wall_hole.h"
#include "game/world/items_table.h"
#include "game/world/puzzle_targets.h"
#include "game/world/world_objects.h"

namespace game {
namespace {

void Used(const char* name, const char* value) { AnalyticsManager::Instance().LogParameter(name, value); }

}  // namespace

// The table decides: its refusal is passed on as false, so the caller can treat the item as not
// accepted.
bool TableItem::TryApplyTo(ItemsTable& itemsTable) { return itemsTable.PutItem(*this); }

bool Hammer::TryApplyTo(RoofNails&) {
  Used("used1", "Hammer");
  return true;
}

bool BikeWheel::TryApplyTo(BrokenBike&, Player& actor) {
  Used("used1", "BikeWheel");
  actor.DestroyItem();
  return true;
}

bool Crowbar::TryApplyTo(Lock&, Player&) {
  Used("used1", "Crowbar_Lock");
  return true;
}

bool Crowbar::TryApplyTo(DoorsBasement&) {
  Used("used1", "Crowbar_DoorsBasement");
  return true;
}

// The box is given this stack by reference, so it has to pick up before the player destroys the
// item.
bool EggsStack::TryApplyTo(OpenEggsBox& box, Player& actor) {
  box.PickUp(*this);
  actor.DestroyItem();
  return true;
}

bool Fish::TryApplyTo(Cat&, Player&) {
  Used("used1", "Fish");
  return true;
}

bool FishingRod::TryApplyTo(Lake&) {
  Used("used1", "FishingRod");
  return true;
}

bool GasolineCan::TryApplyTo(SawmillGenerator&, Player& actor) {
  Used("used1", "GasolineCan");
  actor.DestroyItem();
  return true;
}

// The lock is animated by a separate copy of the _mockup template, placed at the key's current
// pose, so the key itself can be destroyed at the end. Without a template, or without an animation
// on its root, Unlock is not called, yet the key is still used up and true returned.
bool Key::TryApplyTo(Lock& lock, Player& actor) {
  Used("used1", "Key");
  if (!_mockup) {
    engine::Log::Error("Key {0} has no _mockup: the lock opens without its animation", gameObject().Name());
  } else {
    engine::GameObject& copy = engine::Instantiate(_mockup, transform().Position(), transform().Rotation());
    if (BaseAnimation* animation = copy.GetComponent<BaseAnimation>()) {
      lock.Unlock(*animation);
    } else {
      engine::Log::Error("Key {0}: the template {1} has no animation on its root", gameObject().Name(), _mockup.Key());
      // No animation means the lock never receives this copy, so it is removed here instead of
      // staying in the scene.
      engine::Destroy(copy);
    }
  }
  actor.DestroyItem();
  return true;
}

bool Knife::TryApplyTo(RopeFastening&) {
  Used("used1", "Knife");
  return true;
}

bool MetalScissors::TryApplyTo(RopeFastening&) {
  Used("used2", "MetalScissors_Rope");
  return true;
}

bool MetalScissors::TryApplyTo(SchoolGridFence&) {
  Used("used2", "MetalScissors_SchoolGridFence");
  return true;
}

// DriveCar only marks the next sequence as a ride; the hole starts it after this returns true. The
// controller is not destroyed, so it can be applied again.
bool RemoteController::TryApplyTo(WallHole& wallHole, Player&) {
  Used("used1", "RemoteController");
  wallHole.DriveCar();
  return true;
}

bool Screwdriver::TryApplyTo(ToyCar&) {
  Used("used2", "Screwdriver");
  return true;
}

}  // namespace game
