#pragma once
// JumpingOffLink: the link component of a drop. StartJumping runs a JumpingOff
// from the start point's pose down to the end point, falling along _curve at
// _speed (fall progress per second); the rest is TraversalLink's.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "game/antagonist/jumping_off.h"
#include "game/antagonist/traversal_link.h"

namespace game {

class JumpingOffLink : public TraversalLink<JumpingOff> {
public:
  engine::Task<> StartJumping(std::shared_ptr<JumpingOff> jumping);

  LinkType Type() const override { return LinkType::Jumping; }

  template <class V>
  void Fields(V& v) {
    PointFields(v);
    v("_curve", _curve);
    v("_speed", _speed);
    v("_setPoseDuration", _setPoseDuration);
  }

private:
  engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _speed = 1;
};

}  // namespace game
