#pragma once
// StuckHandler: tells when a car stops moving. Each test (one a driving step)
// compares the car's position with the previous one: a step that moved at most
// _minDistance adds its time to the still time, and once that reaches _maxTime
// the car is stuck (OnStuck). A step that moves further ends the stuck state
// (OnUnstuck) or, before that, counts the still time back down, so short
// pauses do not add up into a false stuck.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/transform.h"

namespace game {

class StuckHandler {
public:
  StuckHandler(engine::Transform& body, float maxTime, float minDistance);

  engine::Event<> OnStuck;
  engine::Event<> OnUnstuck;

  // One test; `stepTime` is the physics step's length in seconds.
  void Test(float stepTime);

  bool IsStuck() const { return _isStuck; }
  float StillTime() const { return _timer; }

private:
  engine::Transform* _body;
  float _maxTime;
  float _minDistance;
  engine::Vector3 _lastPosition;
  float _timer = 0;
  bool _isStuck = false;
};

}  // namespace game
