#pragma once
// CarBehaviour: what both drivable cars share. A car is uncontrolled (its body
// kinematic, its engine silent) until StartControll and controlled until
// StopControll; ResetCar puts it back at its start pose at rest. Its stuck
// handler's two events are relayed as OnStuck and OnUnstack while the component
// is enabled (one relay each, however often it is enabled and disabled).
#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/input/movable.h"
#include "game/presentation/audio/ambient_sounds.h"
#include "game/world/cars/stuck_handler.h"

namespace game {

class CarBehaviour : public engine::Component, public IMovable {
public:
  engine::Event<> OnStuck;
  engine::Event<> OnUnstack;

  void StartControll();
  void StopControll();
  void ResetCar();
  bool IsControled() const { return _isControled; }
  // Empty until the component has woken.
  const StuckHandler* Stuck() const { return _stuckHandler ? &*_stuckHandler : nullptr; }

  template <class V>
  void Fields(V& v) {
    v("_sound", _sound);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

  // The body the control switches and ResetCar stops; may be missing.
  virtual engine::Rigidbody* ControlledBody() const = 0;

  // Made once, with the car's stuck limits: 2 s without moving more than 1 cm a step.
  void MakeStuckHandler();
  void RememberStartPose();
  // One stuck test over the physics step.
  void TestStuck();
  CarSound* Sound() const { return _sound.Get(); }

private:
  void Relay();
  void Unrelay();

  engine::Ref<CarSound> _sound;
  std::optional<StuckHandler> _stuckHandler;
  engine::EventToken _stuckRelay, _unstuckRelay;
  engine::Vector3 _startPos{0, 0, 0};
  engine::Quaternion _startRot{1, 0, 0, 0};
  bool _isControled = false;
};

}  // namespace game
