#pragma once
// The designer-configured scene action, the switch that actions flip and the
// one-shot scene object: the contracts every subsystem uses; the actions
// themselves live with the world.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/content_refs.h"

namespace game {

// A scene action configured in content; TryInvoke runs it when its own
// conditions allow and tells whether it acted.
class IEvent {
public:
  virtual ~IEvent() = default;
  virtual bool TryInvoke() = 0;
};

// Decides whether a one-shot action is used up, running its actions on the way.
class IDisposeEventCondition {
public:
  virtual ~IDisposeEventCondition() = default;
  virtual bool TryDispose(const std::vector<engine::InterfaceRef<IEvent>>& events) = 0;
};

// A switch that scene actions flip (ChangeActive): listeners store it as their
// availability.
class IActivatable {
public:
  virtual ~IActivatable() = default;
  virtual void SetActive(bool active) = 0;
};

// A one-shot scene object that can be used up once.
class IEnvironmentDisposable {
public:
  virtual ~IEnvironmentDisposable() = default;
  virtual engine::Event<>& OnDisposed() = 0;
  virtual bool IsDisposed() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace game
