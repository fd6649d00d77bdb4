#pragma once
// Placeholder declaration; the async module replaces this file with the real one
// and keeps this API.
#include <string>

namespace engine {

// Base of every object that owns coroutines (components, container-made services).
class AsyncOwner {
public:
  // Destroys every suspended coroutine this object owns, without resuming it.
  void KillTasks() {}
  virtual std::string AsyncOwnerName() const { return "object"; }

protected:
  AsyncOwner() = default;
  virtual ~AsyncOwner() = default;
};

}  // namespace engine
