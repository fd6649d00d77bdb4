#include "game/base/utils/timer.h"

#include <stdexcept>

namespace game {
namespace {
float Checked(float time) {
  if (time < 0) throw std::invalid_argument("Invalid time");
  return time;
}
}  // namespace

Timer::Timer(float maxTime) : maxTime_(Checked(maxTime)) {}

void Timer::Update(float time) {
  if (timeOver_) return;
  currentTime_ += time;
  if (currentTime_ >= maxTime_) {
    timeOver_ = true;
    OnTimeOver.Raise();
  }
}

void Timer::StartNewTimer(float time) {
  maxTime_ = Checked(time);
  Restart();
}

void Timer::Restart() {
  currentTime_ = 0;
  timeOver_ = false;
}

}  // namespace game
