#pragma once
// AntagonistEarsSensor: the antagonist's hearing, as far as the noises told to it.
// Stand-in that records the noises; later work replaces it with the real hearing.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "game/base/contracts/hearing.h"

namespace game {

class AntagonistEarsSensor : public IAntagonistEars {
public:
  using Interfaces = engine::di::Interfaces<IAntagonistEars>;

  struct Noise {
    float radius = 0;
    int priority = 0;
    engine::Vector3 position{0, 0, 0};
  };

  void HearSound(float radius, int priority, const engine::Vector3& position) override {
    ++HeardCount;
    LastNoise = {radius, priority, position};
  }

  std::int64_t HeardCount = 0;
  Noise LastNoise;
};

}  // namespace game
