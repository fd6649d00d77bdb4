#pragma once
// The contracts every scripted sequence (cut-scenes, camera views, fades, tweened
// moves) is held by.
#include "engine/async/task.h"
#include "engine/core/event.h"

namespace game {

// Anything that plays asynchronously.
class IAnimatable {
public:
  virtual ~IAnimatable() = default;
  // Starts the sequence; the task completes when it ends.
  virtual engine::Task<> Play() = 0;
};

// Anything that can be jumped to its end, aborted or ended for good.
class IStopable {
public:
  virtual ~IStopable() = default;
  virtual void Skip() = 0;
  virtual void Stop() = 0;
  virtual void Dispose() = 0;
};

class ISwitchable {
public:
  virtual ~ISwitchable() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

class IAnimatableSwitcher : public ISwitchable {
public:
  virtual void Dispose() = 0;
  virtual bool IsActive() const = 0;
};

template <class T>
class IClickable {
public:
  virtual ~IClickable() = default;
  virtual engine::Event<T>& OnClick() = 0;
  virtual bool IsAvailable() const = 0;
};

}  // namespace game
