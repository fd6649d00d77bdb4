#pragma once
// JumpingOffLink: the link component of a drop. StartJumping runs a JumpingOff
// from the start point's pose down to the end point, falling along _curve at
// _speed (fall progress per second). Stop, Resume and Break go to the running
// jump. The link disposes the jump only when it ended with the link's token
// uncancelled: a broken jump keeps it for its Break.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/jumping_off.h"
#include "game/antagonist/navigation_link.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class JumpingOffLink : public engine::Component, public INavigationLink {
public:
  engine::Task<> StartJumping(std::shared_ptr<JumpingOff> jumping);

  engine::Transform* EndPoint() const override { return _endPoint.Get(); }
  LinkType Type() const override { return LinkType::Jumping; }
  void Break() override;
  void Stop() override;
  void Resume() override;

  template <class V>
  void Fields(V& v) {
    v("_startPoint", _startPoint);
    v("_endPoint", _endPoint);
    v("_curve", _curve);
    v("_speed", _speed);
    v("_setPoseDuration", _setPoseDuration);
  }

protected:
  void OnDestroy() override;

private:
  engine::Ref<engine::Transform> _startPoint, _endPoint;
  engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _speed = 1;
  float _setPoseDuration = 1;
  std::shared_ptr<JumpingOff> _jumping;
  CancellationSource _token;
};

}  // namespace game
