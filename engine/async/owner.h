#pragma once
// Placeholder declaration; the async module replaces this file with the real one
// and keeps this API.
namespace engine {

// Base of every object that owns coroutines (components, container-made services).
class AsyncOwner {
public:
  // Destroys every suspended coroutine this object owns, without resuming it.
  void KillTasks() {}

protected:
  AsyncOwner() = default;
  ~AsyncOwner() = default;
};

}  // namespace engine
