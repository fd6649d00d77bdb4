#pragma once
// EngineSystem: a module that plugs into fixed places of the frame (physics,
// navigation, input, tweens, animation). Systems are created on first use by
// Engine::System<T>() and called in creation order within each place.
namespace engine {

class Scene;

class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  // Frame step 2: input backends update axes and raise button events.
  virtual void Input() {}
  // Frame step 3, once per fixed step after FixedUpdate: the physics steps.
  virtual void FixedStep(double /*dt*/) {}
  // Then, once every system has stepped: the callbacks the steps derived, so
  // that no callback runs before every world has stepped.
  virtual void FixedStepCallbacks() {}
  // Frame step 5: tweens.
  virtual void Tweens() {}
  // Frame step 6: animators, legacy clips and timeline directors.
  virtual void Animation() {}
  // Frame step 8, before deferred destroys.
  virtual void EndOfFrame() {}
  // A scene finished its start / is about to be unloaded.
  virtual void SceneStarted(Scene& /*scene*/) {}
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
