#pragma once
// What a hiding place needs of the catch to play its own part of the catch of a
// hidden player: the barrel catch, in which the antagonist lifts the cap.
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/scene/transform.h"

namespace game {

class IBarrelCatch {
public:
  virtual ~IBarrelCatch() = default;
  // The cut-scene's camera hangs at `cameraPoint` and its null point at
  // `nullPoint`; the antagonist's hand takes `cap` at `grabPoint`. A cancellation
  // of `token` skips the cut-scene to its end.
  virtual engine::Task<> PrepareBarrelCatch(engine::Transform& cap, engine::Transform& grabPoint,
                                            engine::Transform& cameraPoint, engine::Transform& nullPoint,
                                            engine::CancellationToken token) = 0;
};

}  // namespace game
