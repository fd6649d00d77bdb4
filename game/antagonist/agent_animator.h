#pragma once
// AgentAnimator: drives the antagonist's animator. Each frame the animator's
// "Speed" follows the body's speed through a curve, smoothed, and "Run" turns on
// above the top of the walking range (off again at or below it). The poses and
// actions the states, points of interest, links and catch ask for set their
// parameters after dropping the others; an interaction waits until its
// animation's end event clears its flag. The aim rig's weight is tweened.
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace game {

class AntagonistBody;

class AgentAnimator : public engine::Component {
public:
  enum class CatchPose : std::int32_t { Catch = 0, Hit = 1, Chock = 2, Sit = 3, Barrel = 4 };
  enum class InteractionPose : std::int32_t {
    LookAround = 0,
    CrouchLook = 1,
    LookAroundFast = 2,
    LookOutLeft = 3,
    LookOutRight = 4
  };

  void Move();
  void Stun();
  void Climb();
  void JumpingOff();
  // Throws "Cannot get index by catch pose" for a pose without an index.
  void Catch(CatchPose pose);
  void Idle(float duration);
  // Throws for a pose without an index.
  void PlayInteraction(InteractionPose pose);
  void PlayLookAround() { PlayInteraction(InteractionPose::LookAround); }
  void PlayLookAroundFast() { PlayInteraction(InteractionPose::LookAroundFast); }
  // Plays the pose and waits until its animation's end event (or a drop) clears it.
  engine::Task<> Interaction(InteractionPose pose, engine::CancellationToken token);
  engine::Task<> CompleteClimbing(engine::CancellationToken token);
  engine::Task<> Landing(engine::CancellationToken token);
  void EnableIK() { EnableIK(_ikEnabledDuration); }
  void EnableIK(float duration) { TweenWeight(1, duration); }
  void DisableIK() { DisableIK(_ikEnabledDuration); }
  // A duration of 0 drops the weight at once.
  void DisableIK(float duration);
  void ApplyRootMotion(bool apply);
  void SetUpdateMode(engine::AnimatorUpdateMode mode);
  void DropParameters();
  void DropLookProperties();
  void DropLinkingProperties() { Climbing = Flying = false; }

  // Animation events.
  void OnClimbingEnded() { Climbing = false; }
  void OnLanding() { Flying = false; }
  void OnLookAroundEnded() { LookAround = false; }
  void OnFastLookingEnded() { LookAroundFast = false; }
  void OnSitLookingEnded() { LookAroundSit = false; }
  void OnLookOutLeftEnded() { LookOutLeft = false; }
  void OnLookOutRightEnded() { LookOutRight = false; }

  bool Climbing = false, Flying = false, LookAround = false, LookAroundFast = false, LookAroundSit = false,
       LookOutLeft = false, LookOutRight = false;

  float SpeedValue() const { return _speed; }
  bool Running() const { return _run; }
  engine::Animator* AnimatorComponent() const { return _animator.Get(); }
  const engine::OrderedMap<InteractionPose, int>& InteractionIndexes() const { return _interactionIndexes; }
  const engine::OrderedMap<CatchPose, int>& CatchIndexes() const { return _catchIndexes; }

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_agent", _agent);
    v("_aimLayer", _aimLayer);
    v("_body", _body);
    v("_walkCurve", _walkCurve);
    v("_minSpeed", _minSpeed);
    v("_maxSpeed", _maxSpeed);
    v("_dampingSpeed", _dampingSpeed);
    v("_increaseSpeed", _increaseSpeed);
    v("_ikEnabledDuration", _ikEnabledDuration);
    v("_catchIndexes", _catchIndexes);
    v("_interactionIndexes", _interactionIndexes);
  }

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void TweenWeight(float to, float duration);
  bool& FlagOf(InteractionPose pose);

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Rig> _aimLayer;
  engine::Ref<AntagonistBody> _body;
  engine::AnimationCurve _walkCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _minSpeed = 1.5f;
  float _maxSpeed = 3.6f;
  float _dampingSpeed = 1;
  float _increaseSpeed = 1.5f;
  float _ikEnabledDuration = 0.25f;
  engine::OrderedMap<CatchPose, int> _catchIndexes;
  engine::OrderedMap<InteractionPose, int> _interactionIndexes;
  engine::Tween _tween;
  float _speed = 0;
  bool _run = false;
};
ENGINE_ENUM(AgentAnimator::CatchPose, Catch, Hit, Chock, Sit, Barrel)
ENGINE_ENUM(AgentAnimator::InteractionPose, LookAround, CrouchLook, LookAroundFast, LookOutLeft, LookOutRight)

}  // namespace game
