#pragma once
// Item: an object the player can carry, on an object with a rigid body, made
// from the template "Items/<name>" (`_resourcesPath`). Its kind is its
// EntityData's id. An item is free or held:
//   free: a dynamic body with collisions, available, on "Interaction" (a
//     pushed throwable flies on "Projectile"), at the scale of its Hands pose;
//   held: kinematic, without collisions, unavailable, parented to a holder's
//     item point on the holder's layer and tweened into the holder's pose.
// Using a free item asks the player to take it. Apply is its own action (the
// apply button while held; nothing here). Destroying the item raises
// OnDestruction and kills its tweens.
#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "game/base/utils/poses.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/presentation/tweens/path_movement.h"
#include "game/presentation/tweens/transform_scale.h"
#include "game/world/position_preset.h"

namespace game {

// What an item may do: an action of its own, a place in the bike basket, a saved placement.
struct ItemPermissions {
  bool CanActivate = false;
  bool CanStore = true;
  bool CanSave = true;
};

// Keeps an interactable out of hint selection.
class IHintIgnore {
public:
  virtual ~IHintIgnore() = default;
};

template <class T>
class IDestructable {
public:
  virtual ~IDestructable() = default;
  virtual engine::Event<T&>& OnDestructionEvent() = 0;
};

class Item : public InteractableEntity, public IDestructable<Item>, public IHintIgnore {
public:
  // Raised with the item when its object is destroyed.
  engine::Event<Item&> OnDestruction;
  engine::Event<Item&>& OnDestructionEvent() override { return OnDestruction; }

  // Asks the player to take this item; on success OnInteract.
  void Interact(Player& actor) override;
  virtual ItemPermissions Permissions() const { return {}; }
  virtual void Apply(Player&) {}

  engine::Rigidbody* Body() const { return _body.Get(); }
  PositionPreset* GetPositionPreset() const { return _positionPreset.Get(); }
  const std::string& ResourcesPath() const { return _resourcesPath; }
  // The kind's id; the empty text without EntityData.
  std::string KindId() const { return Data() ? Data()->Id() : std::string(); }

  // Logs "Push", adds the force to the body (the default force mode), then OnPush.
  void Push(const engine::Vector3& force);
  // Free: tweens stopped, detached, active, on "Interaction", scaling to the
  // free scale (not awaited), then available.
  void ToDefaultState();
  // Held: velocity zero, then unavailable.
  void ToRetentionState();
  // Availability, a kinematic body exactly when not active, collisions exactly
  // when active, then OnItemActiveChange.
  void SwitchActivationTo(bool active);
  void StopMovement();
  // The scale of the Hands pose.
  engine::Vector3 GetDefaultScale() const;
  // Kills the running tweens, then moves to the point (local or world as it
  // says) and scales to its scale over `duration`; `onComplete` runs when the
  // move completes, never after a kill.
  engine::Task<> Move(float duration, const TransformPoint& point, std::function<void()> onComplete = {});
  // Deactivates the object, then OnItemActiveChange(false).
  void Deactivate();

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_body", _body);
    v("_positionPreset", _positionPreset);
    v("_resourcesPath", _resourcesPath);
  }

protected:
  virtual void OnPush() {}
  virtual void OnInteract() {}
  virtual void OnItemActiveChange(bool) {}
  void OnDestroy() override;

private:
  TransformScale& Scaling();
  PathMovement& Movement();

  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<PositionPreset> _positionPreset;
  std::string _resourcesPath;
  std::optional<TransformScale> _transformScale;
  std::optional<PathMovement> _transformMovement;
};

}  // namespace game
