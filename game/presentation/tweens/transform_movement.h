#pragma once
// TransformMovement: one move plus one turn of a transform, together, with the
// project default ease. A new move kills the running one where it stands (its wait
// ends normally); the wait ends when both tweens are killed, which they do
// themselves when they complete.
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace game {

class TransformMovement {
public:
  explicit TransformMovement(engine::Ref<engine::Transform> target) : _target(std::move(target)) {}
  ~TransformMovement() { Stop(); }
  TransformMovement(const TransformMovement&) = delete;
  TransformMovement& operator=(const TransformMovement&) = delete;

  // World position and rotation.
  engine::Task<> SimpleMove(float duration, const engine::Vector3& position, const engine::Quaternion& rotation);
  // Local position and rotation.
  engine::Task<> LocalMove(float duration, const engine::Vector3& position, const engine::Quaternion& rotation);
  void Stop();

private:
  engine::Task<> Start(float duration, const engine::Vector3& position, const engine::Quaternion& rotation, bool local);
  static engine::Task<> Run(engine::Tween move, engine::Tween rotate);

  engine::Ref<engine::Transform> _target;
  engine::Tween _move;
  engine::Tween _rotate;
};

}  // namespace game
