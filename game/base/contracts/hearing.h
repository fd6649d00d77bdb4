#pragma once
// How noises reach the antagonist's hearing across subsystems: a noise source
// reports through IHearableSound (collisions call it), and the source hands the
// noise to the scene's IAntagonistEars.
#include "engine/core/math.h"

namespace game {

class IAntagonistEars {
public:
  virtual ~IAntagonistEars() = default;
  // A noise of `radius` and `priority` at a world position.
  virtual void HearSound(float radius, int priority, const engine::Vector3& position) = 0;
};

class IHearableSound {
public:
  virtual ~IHearableSound() = default;
  // Reports one noise; true when it was reported.
  virtual bool TryInvoke() = 0;
};

}  // namespace game
