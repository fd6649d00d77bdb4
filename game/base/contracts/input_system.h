#pragma once
// The player's input as the core services use it: the look sensitivity and the
// back and pause buttons.
#include "engine/core/event.h"

namespace game {

class IInputSystem {
public:
  virtual ~IInputSystem() = default;
  virtual float Sensitivity() const = 0;
  virtual void SetSensitivity(float sensitivity) = 0;
  virtual engine::Event<>& OnBack() = 0;
  virtual engine::Event<>& OnPause() = 0;
};

}  // namespace game
