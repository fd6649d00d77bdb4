#pragma once
// The puzzle targets the item kinds apply themselves to, as far as the items
// need them: the types their TryApplyTo overloads take, and the one operation
// the remote control calls. Stand-ins until the targets are built: they do not
// run the dispatch themselves.
//   WallHole: DriveCar marks that the toy car was sent out.
#include "engine/scene/component.h"

namespace game {

class RoofNails : public engine::Component {};
class BrokenBike : public engine::Component {};
class Cat : public engine::Component {};
class RopeFastening : public engine::Component {};
class SawmillGenerator : public engine::Component {};
class SchoolGridFence : public engine::Component {};
class ToyCar : public engine::Component {};
class Lake : public engine::Component {};

class WallHole : public engine::Component {
public:
  void DriveCar() { _carDriven = true; }
  bool IsCarDriven() const { return _carDriven; }

private:
  bool _carDriven = false;
};

}  // namespace game
