#pragma once
// The wheels of one body, run before each Bullet step: ground ray, suspension
// spring and damper, tyre friction with wheel spin, motor and brake torque.
namespace engine {
namespace physics_detail {
struct WorldImpl;
struct BodyState;
}  // namespace physics_detail

class WheelSolver {
public:
  static void Run(physics_detail::WorldImpl& world, physics_detail::BodyState& body, float dt);
};

}  // namespace engine
