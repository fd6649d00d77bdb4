/*
 * Accumulates the owner's time steps until they reach the limit, then sets the over flag and
 * raises the event. While the flag is set, further updates are ignored.
 */
#include "game/base/utils/timer.h"

#include <stdexcept>

namespace game {
namespace {
float Checked(float time) {
  if (time < 0) throw std::invalid_argument("Invalid time");
  return time;
}
}  // namespace

Timer::Timer(float maxTime) : _maxTime(Checked(maxTime)) {}

void Timer::Update(float time) {
  if (_timeOver) return;
  _currentTime += time;
  if (_currentTime >= _maxTime) {
    // Set before the event is raised, so a handler that restarts the timer keeps its reset.
    _timeOver = true;
    OnTimeOver.Raise();
  }
}

void Timer::StartNewTimer(float time) {
  // Checked before anything changes, so a rejected value leaves the old limit and count in place.
  _maxTime = Checked(time);
  Restart();
}

void Timer::Restart() {
  _currentTime = 0;
  _timeOver = false;
}

}  // namespace game
