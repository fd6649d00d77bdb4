#pragma once
// ToyCarController: a small car driven axle by axle. Each Move steers the
// steering axles (Ackermann), drives the motor axles with the forward input,
// shows the wheels and holds the body against rolling; it drives whether or not
// it is controlled, and has no brake, speed cap or traction control. Only
// forward or rightward input advances the stuck test.
#include <vector>

#include "engine/di/inject.h"
#include "game/world/cars/axle_info.h"
#include "game/world/cars/car_behaviour.h"

namespace game {

class ToyCarController : public CarBehaviour {
public:
  using Interfaces = engine::di::Interfaces<IMovable>;

  void Move(float accel, float steering) override;

  const std::vector<AxleInfo>& Axles() const { return _axleInfos; }

  template <class V>
  void Fields(V& v) {
    CarBehaviour::Fields(v);
    v("_axleInfos", _axleInfos);
    v("_maxMotorTorque", _maxMotorTorque);
    v("_maxSteeringAngle", _maxSteeringAngle);
    v("_speedThreshold", _speedThreshold);
    v("_stepBelowThreshold", _stepBelowThreshold);
    v("_stepAboweThreshold", _stepAboweThreshold);
    v("_centerOfMass", _centerOfMass);
  }

protected:
  void Awake() override;
  void Start() override;
  engine::Rigidbody* ControlledBody() const override { return _rbody.Get(); }

private:
  std::vector<AxleInfo> _axleInfos;
  float _maxMotorTorque = 0;
  float _maxSteeringAngle = 0;
  float _speedThreshold = 3;
  int _stepBelowThreshold = 12;
  int _stepAboweThreshold = 15;
  engine::Vector3 _centerOfMass{0, 0, 0};
  engine::Ref<engine::Rigidbody> _rbody;
};

}  // namespace game
