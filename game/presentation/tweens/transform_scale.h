#pragma once
// TransformScale: one change of a transform's local scale, with the project default
// ease. A new change kills the running one (its wait ends normally).
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace game {

class TransformScale {
public:
  explicit TransformScale(engine::Ref<engine::Transform> target) : _target(std::move(target)) {}
  ~TransformScale() { Stop(); }
  TransformScale(const TransformScale&) = delete;
  TransformScale& operator=(const TransformScale&) = delete;

  // Ends at once when the scale is already there (within 0.00001); a duration of 0
  // sets it at once; otherwise tweens it and ends when the tween is killed.
  engine::Task<> Scale(float duration, const engine::Vector3& scale);
  void Stop() { _scale.Kill(); }

private:
  engine::Ref<engine::Transform> _target;
  engine::Tween _scale;
};

}  // namespace game
