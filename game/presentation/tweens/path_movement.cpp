/*
 * Builds a new tween sequence for each move and awaits it. The public moves differ in the FillPath
 * they hand to Run, which decides what is tweened for a point, and in whether they pass a
 * callback. _path holds the current sequence; Skip, Stop, the destructor and the next Run act on
 * it.
 */
#include "game/presentation/tweens/path_movement.h"

#include "engine/tween/tweens.h"
#include "game/base/utils/transform_extensions.h"

namespace game {

// The fills hold nothing but the target, so one of each is built here and reused for every move.
PathMovement::PathMovement(engine::Ref<engine::Transform> target)
    : _target(target), _positionRotation(target), _positionOnly(target), _negativeAngles(target) {}

PathMovement::~PathMovement() { _path.Kill(); }

engine::Task<> PathMovement::Move(const std::vector<TweenPoint>& points) { return Run(_positionRotation, points, {}); }

engine::Task<> PathMovement::Move(std::function<void()> completeCallback, const std::vector<TweenPoint>& points) {
  return Run(_positionRotation, points, std::move(completeCallback));
}

engine::Task<> PathMovement::MoveTransformOnly(const std::vector<TweenPoint>& points) {
  return Run(_positionOnly, points, {});
}

engine::Task<> PathMovement::MoveNegativeAngles(const TweenPoint& point, std::function<void()> completeCallback) {
  return Run(_negativeAngles, {point}, std::move(completeCallback));
}

void PathMovement::Skip() {
  // Completing comes first: after a kill there would be no sequence left to bring to its last pose
  // or to run the callback.
  _path.Complete();
  _path.Kill();
}

void PathMovement::Stop() { _path.Kill(); }

engine::Task<> PathMovement::Run(FillPath& fill, const std::vector<TweenPoint>& points,
                                 std::function<void()> completeCallback) {
  // Killing before the handle is overwritten matters: otherwise the old sequence would go on
  // driving the transform with nothing here able to stop it.
  _path.Kill();
  _path = engine::Tweens::CreateSequence();
  // The wait holds its own handle: this object may be gone when it ends.
  engine::Sequence sequence = _path;
  if (completeCallback) sequence.OnComplete(std::move(completeCallback));
  // `points` is a reference, and MoveNegativeAngles passes a temporary, so it must not be read
  // after the co_await below.
  for (const TweenPoint& point : points) fill.Fill(sequence, point);
  co_await sequence;
}

// ---------------------------------------------------------------- fills

engine::Tween PathMovement::FillPath::MovementTweenFrom(const TweenPoint& point) {
  const TransformPoint& p = point.Position;
  return p.IsLocal ? engine::Tweens::LocalMove(*_target, p.Position, point.Duration)
                   : engine::Tweens::Move(*_target, p.Position, point.Duration);
}

engine::Tween PathMovement::FillPath::RotationTweenQuaternionFrom(const TweenPoint& point) {
  const TransformPoint& p = point.Position;
  return p.IsLocal ? engine::Tweens::LocalRotate(*_target, p.Rotation, point.Duration)
                   : engine::Tweens::Rotate(*_target, p.Rotation, point.Duration);
}

engine::Tween PathMovement::FillPath::RotateNegativeAngles(const TweenPoint& point) {
  // The start angles are read while the sequence is filled, not when the tween begins; that fits a
  // single point, which is what MoveNegativeAngles passes.
  const engine::Vector3 from = TransformExtensions::GetNegativeAngles(_target->LocalEulerAngles());
  const engine::Vector3 to = TransformExtensions::GetNegativeAngles(engine::math::EulerAngles(point.Position.Rotation));
  // From 350 to 20 degrees the signed angles run from -10 to 20, a turn of +30; from 170 to -170
  // the turn is -340, the long way round.
  return engine::Tweens::FromTo<engine::Vector3>(
      from, to, point.Duration, [this](const engine::Vector3& value) { OnRotate(value); }, *_target);
}

void PathMovement::FillPath::OnRotate(const engine::Vector3& value) {
  _target->SetLocalRotation(TransformExtensions::ToQuaternion(value));
}

void PathMovement::PositionRotation::Fill(engine::Sequence& sequence, const TweenPoint& point) {
  // Append starts after the previous point and Join runs beside the tween just appended, so points
  // of 1 s and 2 s take 3 s in all.
  sequence.Append(MovementTweenFrom(point).SetEase(point.Ease));
  sequence.Join(RotationTweenQuaternionFrom(point).SetEase(point.Ease));
}

void PathMovement::PositionOnly::Fill(engine::Sequence& sequence, const TweenPoint& point) {
  sequence.Append(MovementTweenFrom(point).SetEase(point.Ease));
}

void PathMovement::NegativeAngles::Fill(engine::Sequence& sequence, const TweenPoint& point) {
  sequence.Append(MovementTweenFrom(point).SetEase(point.Ease));
  // IsLocal affects the move alone here; the turn is written to the local rotation either way.
  sequence.Join(RotateNegativeAngles(point).SetEase(point.Ease));
}

}  // namespace game
