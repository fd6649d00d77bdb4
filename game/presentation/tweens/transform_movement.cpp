/*
 * SimpleMove and LocalMove differ only in the coordinate space and meet in Start, which replaces
 * the two running tweens and hands the new ones to Run. Run takes the handles by value, so a later
 * move can overwrite the members without changing which tweens an earlier caller waits for.
 */
#include "game/presentation/tweens/transform_movement.h"

#include "engine/tween/tweens.h"

namespace game {

engine::Task<> TransformMovement::SimpleMove(float duration, const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
  return Start(duration, position, rotation, false);
}

engine::Task<> TransformMovement::LocalMove(float duration, const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
  return Start(duration, position, rotation, true);
}

engine::Task<> TransformMovement::Start(float duration, const engine::Vector3& position,
                                        const engine::Quaternion& rotation, bool local) {
  // Kill before overwriting: once the member holds the new tween, Stop can no longer reach the old
  // one, which would go on writing the same transform beside it.
  _move.Kill();
  _move = local ? engine::Tweens::LocalMove(*_target, position, duration)
                : engine::Tweens::Move(*_target, position, duration);
  _rotate.Kill();
  _rotate = local ? engine::Tweens::LocalRotate(*_target, rotation, duration)
                  : engine::Tweens::Rotate(*_target, rotation, duration);
  return Run(_move, _rotate);
}

void TransformMovement::Stop() {
  _move.Kill();
  _rotate.Kill();
}

// Waits on its own handles: the mover may be gone when the wait ends.
engine::Task<> TransformMovement::Run(engine::Tween move, engine::Tween rotate) {
  // The waits follow each other but the tweens run side by side, so the task lasts as long as the
  // longer one, not the sum of both.
  co_await move;
  co_await rotate;
}

}  // namespace game
