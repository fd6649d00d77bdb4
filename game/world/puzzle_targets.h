#pragma once
// The puzzle targets the item kinds apply themselves to (each in its own header
// under targets/), and the wall hole, the one operation the remote control calls.
// Stand-in until the wall hole is built:
//   WallHole: DriveCar marks that the toy car was sent out.
#include "engine/scene/component.h"
#include "game/world/targets/broken_bike.h"
#include "game/world/targets/cat.h"
#include "game/world/targets/lake.h"
#include "game/world/targets/one_shot_targets.h"
#include "game/world/targets/toy_car.h"

namespace game {

class WallHole : public engine::Component {
public:
  void DriveCar() { _carDriven = true; }
  bool IsCarDriven() const { return _carDriven; }

private:
  bool _carDriven = false;
};

}  // namespace game
