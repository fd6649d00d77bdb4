#pragma once
// SlideAnimation: a player (BaseAnimation) that slides a transform to a tween point
// along a PathMovement. Play slides to the point set last; Skip lands on it; Stop
// leaves the transform where it stands. Either way the play ends normally.
//
// Content field: "_target" (the slid transform).
#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/utils/poses.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class SlideAnimation final : public BaseAnimation {
public:
  // Slides, linearly, to a local position; rotation and scale stay.
  engine::Task<> SlideToLocalPoint(const engine::Vector3& position, float duration);
  // Slides, linearly, by `direction` in local space; `slideEnd` runs when the slide
  // completes or is skipped, not when it is stopped.
  engine::Task<> SlideToDirection(const engine::Vector3& direction, float duration, std::function<void()> slideEnd);
  // The point the next Play slides to.
  void SetTargetPoint(const TweenPoint& point) { _targetPoint = point; }
  // Puts the target on the point's position and rotation at once (local when the
  // point is); the scale stays and a running slide goes on.
  void WarpTargetTo(const TransformPoint& point);

  template <class V>
  void Fields(V& v) {
    v("_target", _target);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override { Path().Skip(); }
  void OnStop() override { Path().Stop(); }
  void Destroy() override;

private:
  PathMovement& Path();
  TweenPoint LocalPoint(const engine::Vector3& position, float duration) const;

  engine::Ref<engine::Transform> _target;
  std::unique_ptr<PathMovement> _path;
  TweenPoint _targetPoint;
};

}  // namespace game
