/*
 * Turns slide requests into one-point moves on a PathMovement. Each slide stores its destination
 * in _targetPoint before moving, so a later Play heads for that same point.
 */
#include "game/presentation/tweens/slide_animation.h"

namespace game {

PathMovement& SlideAnimation::Path() {
  // Made on first use, because _target is still empty at construction and is filled through
  // Fields.
  if (!_path) _path = std::make_unique<PathMovement>(_target);
  return *_path;
}

TweenPoint SlideAnimation::LocalPoint(const engine::Vector3& position, float duration) const {
  // Move tweens the rotation too, so the point carries the current one to keep it unchanged.
  return TweenPoint(TransformPoint(position, _target->LocalRotation(), _target->LocalScale(), true), duration,
                    engine::Ease::Linear);
}

engine::Task<> SlideAnimation::SlideToLocalPoint(const engine::Vector3& position, float duration) {
  _targetPoint = LocalPoint(position, duration);
  return Path().Move({_targetPoint});
}

engine::Task<> SlideAnimation::SlideToDirection(const engine::Vector3& direction, float duration,
                                                std::function<void()> slideEnd) {
  // The end is fixed at the call: from x = 2 with direction 3 it is 5, and a later Play goes to 5
  // again, not to 8.
  _targetPoint = LocalPoint(_target->LocalPosition() + direction, duration);
  return Path().Move(std::move(slideEnd), {_targetPoint});
}

void SlideAnimation::WarpTargetTo(const TransformPoint& point) {
  if (point.IsLocal) {
    _target->SetLocalPosition(point.Position);
    _target->SetLocalRotation(point.Rotation);
  } else {
    _target->SetPositionAndRotation(point.Position, point.Rotation);
  }
}

engine::Task<> SlideAnimation::OnPlay() { return Path().Move({_targetPoint}); }

void SlideAnimation::Destroy() {
  // Its plays end with the object, unresumed; then the slide stops.
  KillTasks();
  _path.reset();
}

}  // namespace game
