#pragma once
// The contracts of a modal ("continuous") interaction: something that takes the
// player over for a while (hiding, looking through, a cut-scene, a ride) and
// whose permission record tells the rest of the game what stays allowed.
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/contracts/barrel_catch.h"
#include "game/base/contracts/way_point.h"
#include "game/player/continuous/continious_permissions.h"

namespace game {

class IPermissive {
public:
  virtual ~IPermissive() = default;
  // The same record for the life of the interaction.
  virtual ContiniousPermissions& Permessions() = 0;
};

class IInterrupting {
public:
  virtual ~IInterrupting() = default;
  virtual engine::Event<>& OnInterrupted() = 0;
  virtual void Interrupt() = 0;
};

// OnEnter when it takes the player over, OnExit when it gives the player back by
// itself; Interrupt makes it raise OnInterrupted.
class IContinuous : public virtual IPermissive, public virtual IInterrupting {
public:
  virtual engine::Event<>& OnEnter() = 0;
  virtual engine::Event<>& OnExit() = 0;
};

// A look-through interaction (a marker).
class IWatch : public virtual IContinuous, public virtual IReturnable {};

// The cut-scene player (a marker).
class ICutScenePlayer : public virtual IContinuous, public virtual IReturnable, public virtual IAnimatable {};

// An interaction that steers a vehicle.
class IDriving {
public:
  virtual ~IDriving() = default;
  virtual engine::Event<>& OnFinish() = 0;
  virtual bool IsDriving() const = 0;
};

// A hiding place: also a point of interest of the antagonist, posed at its catch
// start point.
class IShelter : public virtual IContinuous, public virtual IReturnable, public virtual IPointOfInterest {
public:
  // Where the camera sits inside the shelter.
  virtual engine::Transform& DefaultCameraPoint() = 0;
  // The shelter's own part of the catch cut-scene, played through the catch's
  // cut-scenes (`manager`).
  virtual engine::Task<> PlayCatchAnimation(IBarrelCatch& manager, engine::CancellationToken token) = 0;
};

}  // namespace game
