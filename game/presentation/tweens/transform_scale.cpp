#include "game/presentation/tweens/transform_scale.h"

#include "engine/tween/tweens.h"

namespace game {

namespace {
constexpr float kSameScale = 0.00001f;
}

engine::Task<> TransformScale::Scale(float duration, const engine::Vector3& scale) {
  _scale.Kill();
  if (engine::math::SqrMagnitude(_target->LocalScale() - scale) < kSameScale * kSameScale) co_return;
  if (duration == 0) {
    _target->SetLocalScale(scale);
    co_return;
  }
  _scale = engine::Tweens::Scale(*_target, scale, duration);
  engine::Tween tween = _scale;  // this object may be gone when the wait ends
  co_await tween;
}

}  // namespace game
