#pragma once
// An agent that doors react to: the one of higher priority wins; an auto-opening
// agent has doors open by themselves.
#include "engine/core/math.h"

namespace game {

class IDoorsOpening {
public:
  virtual ~IDoorsOpening() = default;
  virtual int Priority() const = 0;
  virtual bool AutoOpen() const = 0;
  virtual engine::Vector3 Position() const = 0;
};

}  // namespace game
