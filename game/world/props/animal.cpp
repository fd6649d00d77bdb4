/*
 * Drives an animal's animator and walks by chance. Start launches a randomly delayed start
 * trigger; after that each OnIdleAnimationEnd call makes one decision, which ends in the plain
 * idle, an alternative idle or a walk. A walk is a one- or two-leg tween path run by _movement,
 * which Awake creates, and the decision coroutine resumes after it to choose the next idle.
 */
#include "game/world/props/animal.h"

#include <cmath>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/random.h"

namespace game {

namespace math = engine::math;

void Animal::Awake() { _movement.emplace(engine::Ref<engine::Transform>(&transform())); }

void Animal::Start() { StartRoutine(StartAfterRandomTime()); }

void Animal::OnDestroy() {
  // Set before Stop, so that a walk ended by it finds the flag already true and DecideAfterIdle
  // returns without touching the animator.
  _isDestroyed = true;
  if (_movement) _movement->Stop();
}

void Animal::OnIdleAnimationEnd() { DecideAfterIdle().Forget(); }

engine::Task<> Animal::StartAfterRandomTime() {
  // A negative setting is treated as 0, which means no delay.
  const float seconds = engine::Random::Range(0.0f, std::max(_randomStartTime, 0.0f));
  co_await engine::Delay(static_cast<int>(seconds * 1000), RoutineToken());
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(StartTrigger);
}

engine::Task<> Animal::DecideAfterIdle() {
  // The upper bound of the integer Range is exclusive, so this draws 0 or 1 and half of the calls
  // end here.
  if (engine::Random::Range(0, 2) == 1) co_return;  // stays in its plain idle
  if (_movable && !_patrolPoints.empty()) {
    engine::Transform* point = _patrolPoints[engine::Random::Range(0, static_cast<int>(_patrolPoints.size()))].Get();
    if (point) {
      const engine::Vector3 target = point->Position() + engine::Vector3(0, _yOffset, 0);
      // If the animal already stands on the chosen point, or the point is gone, it falls through
      // to an alternative idle.
      if (target != transform().Position()) {
        SetMove(true);
        co_await WalkTo(target);
        if (_isDestroyed) co_return;
        if (engine::Random::Range(0, 2) == 0)
          SetMove(false);
        else
          PlayAlternativeIdle();
        co_return;
      }
    }
  }
  PlayAlternativeIdle();
}

engine::Task<> Animal::WalkTo(const engine::Vector3& target) {
  const engine::Vector3 position = transform().Position();
  engine::Vector3 flat = target - position;
  flat.y = 0;
  const float distance = math::Magnitude(flat);
  // A target straight above or below gives no horizontal direction to look along, so the current
  // rotation is kept.
  const engine::Quaternion facing = distance > math::kEpsilon ? math::LookRotation(flat) : transform().Rotation();
  auto leg = [&](const engine::Vector3& to, float seconds) {
    return TweenPoint(to, facing, false, seconds, engine::Ease::Linear);
  };
  auto walk = [this](const engine::Vector3& from, const engine::Vector3& to) {
    // A speed of zero or less gives a leg of 0 seconds and avoids the division.
    return _speed > 0 ? math::Distance(from, to) / _speed : 0.0f;
  };
  std::vector<TweenPoint> path;
  // With _rotationDistance 0.5, speed 2 and a target 4 m away on level ground, the first leg
  // covers 0.5 m in 0.5 s and the second 3.5 m in 1.75 s. The strict comparison also keeps a
  // distance of 0 out of the division when _rotationDistance is 0.
  if (distance > _rotationDistance) {
    // The turn takes a first leg of _rotationDistance metres, as many seconds long.
    const engine::Vector3 first = position + flat / distance * _rotationDistance;
    path = {leg(first, _rotationDistance), leg(target, walk(first, target))};
  } else {
    path = {leg(target, walk(position, target))};
  }
  co_await _movement->Move(path);
}

void Animal::PlayAlternativeIdle() {
  // The + 1 makes the last idle reachable: with 3 alternatives the draw is 1 to 3. A setting below
  // 1 is read as 1.
  const int idle = engine::Random::Range(1, std::max(_alternativeIdles, 1) + 1);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(AlternativeIdleTrigger + std::to_string(idle));
  SetMove(false);
}

void Animal::SetMove(bool move) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(MoveState, move);
}

}  // namespace game
