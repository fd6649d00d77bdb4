#pragma once
// What the voices need of the scene's radio call: whether one runs, and its
// start and end (the phrases stay silent during a call, the director changes
// the mixer around it).
#include "engine/core/event.h"

namespace game {

class IRadioCall {
public:
  virtual ~IRadioCall() = default;
  virtual bool IsCalling() const = 0;
  virtual engine::Event<>& OnCallStart() = 0;
  virtual engine::Event<>& OnCallEnd() = 0;
};

}  // namespace game
