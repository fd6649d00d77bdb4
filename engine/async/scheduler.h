#pragma once
// Placeholder until the async module lands.
#include "engine/runtime/clock.h"
namespace engine {
class Scheduler {
public:
  explicit Scheduler(const Clock&) {}
  void MakeCurrent() {}
  void Run(Phase) {}
};
}  // namespace engine
