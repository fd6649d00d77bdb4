/*
 * Compares the body's position between successive Test calls and raises one event when a
 * standstill has lasted long enough and one when it ends.
 */
#include "game/world/cars/stuck_handler.h"

namespace game {

// Only the transform's address is kept, so it must outlive the handler.
StuckHandler::StuckHandler(engine::Transform& body, float maxTime, float minDistance)
    : _body(&body), _maxTime(maxTime), _minDistance(minDistance), _lastPosition(body.Position()) {}

void StuckHandler::Test(float stepTime) {
  const float moved = engine::math::Distance(_lastPosition, _body->Position());
  if (moved <= _minDistance) {
    if (!_isStuck) _timer += stepTime;
    if (!_isStuck && _timer >= _maxTime) {
      _timer = 0;
      _isStuck = true;
      OnStuck.Raise();
    }
  } else if (_isStuck) {
    _isStuck = false;
    OnUnstuck.Raise();
  } else {
    // Movement drains the timer instead of clearing it: 1.5 s of standing followed by 0.5 s of
    // moving leaves 1 s.
    _timer = engine::math::Clamp(_timer - stepTime, 0.0f, _maxTime);
  }
  // Read again: a handler may have moved the car.
  _lastPosition = _body->Position();
}

}  // namespace game
