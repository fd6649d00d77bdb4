#pragma once
// Whatever receives the two movement axes (forward, side, each -1..1) once per
// physics step: the player, or the modal interaction that took the controls.
namespace game {

class IMovable {
public:
  virtual ~IMovable() = default;
  virtual void Move(float forward, float side) = 0;
};

}  // namespace game
