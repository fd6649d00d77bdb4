#pragma once
// Animal: an idling, wandering animal. It starts its animator ("Start") after
// a random delay; at the end of each idle clip (OnIdleAnimationEnd, an
// animation event) it may stay idle, play one of its alternative idles
// ("AlternativeIdle1" .. n) or, when it may walk, walk to a random patrol
// point with "Move" set, turning first over _rotationDistance.
#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class Animal : public engine::Component {
public:
  static constexpr const char* MoveState = "Move";
  static constexpr const char* AlternativeIdleTrigger = "AlternativeIdle";
  static constexpr const char* StartTrigger = "Start";

  void OnIdleAnimationEnd();

  engine::Animator* Animator() const { return _animator.Get(); }
  int AlternativeIdles() const { return _alternativeIdles; }
  const std::vector<engine::Ref<engine::Transform>>& PatrolPoints() const { return _patrolPoints; }

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_movable", _movable);
    v("_patrolPoints", _patrolPoints);
    v("_yOffset", _yOffset);
    v("_speed", _speed);
    v("_rotationDistance", _rotationDistance);
    v("_randomStartTime", _randomStartTime);
    v("_alternativeIdles", _alternativeIdles);
  }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  engine::Task<> StartAfterRandomTime();
  engine::Task<> DecideAfterIdle();
  engine::Task<> WalkTo(const engine::Vector3& target);
  void PlayAlternativeIdle();
  void SetMove(bool move);

  engine::Ref<engine::Animator> _animator;
  bool _movable = false;
  std::vector<engine::Ref<engine::Transform>> _patrolPoints;
  float _yOffset = 0;
  float _speed = 1;
  float _rotationDistance = 0;
  float _randomStartTime = 0;
  int _alternativeIdles = 1;
  std::optional<PathMovement> _movement;
  bool _isDestroyed = false;
};

}  // namespace game
