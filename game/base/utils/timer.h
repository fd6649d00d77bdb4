#pragma once
// A count-up timer with a limit: raises OnTimeOver once when the time its
// owner adds reaches the limit. The unit is the owner's.
#include "engine/core/event.h"

namespace game {

class Timer {
public:
  // A negative limit fails with std::invalid_argument "Invalid time".
  explicit Timer(float maxTime);

  // Adds time; raises OnTimeOver once when the limit is reached.
  void Update(float time);
  // New limit; the count starts again. A negative value fails with "Invalid time".
  void StartNewTimer(float time);
  // The count starts again under the same limit.
  void Restart();
  // The count goes back to zero; a timer that was over stays over.
  void DropTimer() { _currentTime = 0; }

  float CurrentTime() const { return _currentTime; }
  void SetCurrentTime(float time) { _currentTime = time; }
  bool TimeOver() const { return _timeOver; }
  void SetTimeOver(bool over) { _timeOver = over; }
  float MaxTime() const { return _maxTime; }

  engine::Event<> OnTimeOver;

private:
  float _maxTime;
  float _currentTime = 0;
  bool _timeOver = false;
};

}  // namespace game
