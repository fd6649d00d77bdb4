/*
 * Carries out what each state does on entry, per frame, on sensor and body events, and on exit.
 * Constructors subscribe the handlers, Init starts movement, animation or a routine, and the
 * handlers turn events into MoveToState requests. Patrolling alternates between LookAround and
 * MoveToPoint; sight of a reachable player leads to Chase, a projectile to Stun, a navigation link
 * to Linking. The states share no fields of their own: the target comes from Patrol and movement
 * goes through AntagonistBody, so the next state picks up from there. Routines must check their
 * token after a wait before changing state.
 */
#include "game/antagonist/antagonist_states.h"

#include <exception>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/check_navmesh.h"
#include "game/antagonist/patrol.h"
#include "game/antagonist/points_of_interest.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/player.h"

namespace game {

// ---- AntagonistState

void AntagonistState::Update() {
  // Returning at once matters: MoveToState has already retired this object, and running OnUpdate
  // as well could ask for a second transition, such as Chase straight after the catch.
  if (!Hide.IsHid() && Stats.CanSeePlayer() && Body.IsPlayerInCatchArea() && CanCatchPlayer()) {
    MoveToState(EnemyState::CatchPlayer);
    return;
  }
  OnUpdate();
}

bool AntagonistState::CanCatchPlayer() const {
  if (Stats.CanSeePlayer() && PlayerService.IsClimbing()) return true;
  engine::Transform* catchPoint = PlayerService.CatchPoint();
  return catchPoint && Body.TryRaycast(*catchPoint) && PlayerService.IsGrounded();
}

bool AntagonistState::CanMoveToPlayer() const { return Navmesh.PlayerAtNavmesh() && Body.CanMoveTo(PlayerService); }

void AntagonistState::MoveToState(EnemyState state) { StateMachine.MoveToState(state); }

// ---- LookAround

LookAroundState::LookAroundState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player,
                                 AntagonistStats& stats, AntagonistEyesSensor& eyes, AgentAnimator& animator,
                                 HidePlayer& hidePlayer, CheckNavmesh& checkNavmesh, AntagonistEarsSensor& ears,
                                 Patrol& patrol)
    : AntagonistState(machine, stats, body, player, eyes, hidePlayer, checkNavmesh),
      _animator(animator),
      _antagonistEars(ears),
      _patrol(patrol),
      _token(std::make_unique<engine::CancellationTokenSource>()) {
  _projectileToken = Body.OnProjectileEnter.Subscribe(this, &LookAroundState::ProjectileEnter);
  _sightToken = EyesSensor.OnGetInSight.Subscribe(this, &LookAroundState::GetInSight);
  _soundToken = _antagonistEars.OnHearSound.Subscribe(this, &LookAroundState::HearSound);
}

void LookAroundState::Init() {
  engine::Log::Info("Enter LookAround");
  PlayAnimation().Forget();
}

// Stops the body, waits for the point of interest when there is one and its path is completed, or
// for a general look around otherwise, then asks for MoveToPoint. Dispose cancels the token to end
// the wait early.
engine::Task<> LookAroundState::PlayAnimation() {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  Body.Stop();
  IPointOfInterest* interest = _patrol.Interest();
  if (interest && _patrol.CheckPathCompleted(*interest))
    co_await interest->Interact(token);
  else
    co_await LookAroundByLevel(_animator, Stats, token);
  // On cancellation this state has already been left; without this check the routine would pull
  // the machine back to MoveToPoint.
  if (token.IsCancellationRequested()) co_return;
  MoveToState(EnemyState::MoveToPoint);
}

// GetInSight reacts to the moment of sighting; this repeats the test each frame for a player who
// was already visible on entry, or who becomes reachable or leaves hiding while in view.
void LookAroundState::OnUpdate() {
  if (!Hide.IsHid() && Stats.CanSeePlayer() && EyesSensor.IsPlayerVisible() && CanMoveToPlayer())
    MoveToState(EnemyState::Chase);
}

void LookAroundState::GetInSight() {
  if (!Hide.IsHid() && Stats.CanSeePlayer() && CanMoveToPlayer()) MoveToState(EnemyState::Chase);
}

// The sound is not used for aiming: MoveToPointState::Init reads its destination from Patrol.
// While the player is visible the noise is ignored, and sight decides.
void LookAroundState::HearSound(const HearableSound&) {
  if (!Hide.IsHid() && !EyesSensor.IsPlayerVisible()) MoveToState(EnemyState::MoveToPoint);
}

void LookAroundState::ProjectileEnter(IThrowable&) { MoveToState(EnemyState::Stun); }

void LookAroundState::Dispose() {
  Body.OnProjectileEnter.Unsubscribe(_projectileToken);
  EyesSensor.OnGetInSight.Unsubscribe(_sightToken);
  _antagonistEars.OnHearSound.Unsubscribe(_soundToken);
  AsyncExtensions::CancelAndDispose(_token);
}

// ---- MoveToPoint

MoveToPointState::MoveToPointState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player,
                                   AntagonistStats& stats, AntagonistEyesSensor& eyes, AgentAnimator& animator,
                                   HidePlayer& hidePlayer, CheckNavmesh& checkNavmesh, Patrol& patrol)
    : AntagonistState(machine, stats, body, player, eyes, hidePlayer, checkNavmesh),
      _animator(animator),
      _patrol(patrol) {
  _projectileToken = Body.OnProjectileEnter.Subscribe([this](IThrowable&) { MoveToState(EnemyState::Stun); });
  _pathToken = Body.OnPathComplete.Subscribe([this] { MoveToState(EnemyState::LookAround); });
  _linkToken = Body.OnLinkingStart.Subscribe([this](INavigationLink&) { MoveToState(EnemyState::Linking); });
  _sightToken = EyesSensor.OnGetInSight.Subscribe([this] {
    if (!Hide.IsHid() && Stats.CanSeePlayer() && CanMoveToPlayer()) MoveToState(EnemyState::Chase);
  });
  _positionToken = _patrol.OnPositionChanged.Subscribe(this, &MoveToPointState::PositionChanged);
}

void MoveToPointState::Init() {
  engine::Log::Info("Enter MoveToPoint");
  _animator.Move();
  IWayPoint* target = _patrol.TargetPoint();
  // An available target whose path is not completed is kept, so a walk broken off by a chase can
  // resume. A reached, unavailable or missing one makes Patrol choose again.
  if (target && target->Available()) {
    if (_patrol.CheckPathCompleted(*target)) _patrol.RecalculatePoint();
  } else {
    _patrol.RecalculatePoint();
  }
  target = _patrol.TargetPoint();
  if (!target) {
    // Nothing to walk to: look around, which paces the next try.
    MoveToState(EnemyState::LookAround);
    return;
  }
  Body.MoveTo(target->Position());
}

void MoveToPointState::PositionChanged() {
  IWayPoint* target = _patrol.TargetPoint();
  if (!target) return;
  engine::Log::Info("PositionChanged");
  Body.MoveTo(target->Position());
}

void MoveToPointState::Dispose() {
  Body.OnProjectileEnter.Unsubscribe(_projectileToken);
  Body.OnPathComplete.Unsubscribe(_pathToken);
  Body.OnLinkingStart.Unsubscribe(_linkToken);
  EyesSensor.OnGetInSight.Unsubscribe(_sightToken);
  _patrol.OnPositionChanged.Unsubscribe(_positionToken);
}

// ---- Chase

ChaseState::ChaseState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player, AntagonistStats& stats,
                       AntagonistEyesSensor& eyes, AgentAnimator& animator, HidePlayer& hidePlayer,
                       CheckNavmesh& checkNavmesh)
    : AntagonistState(machine, stats, body, player, eyes, hidePlayer, checkNavmesh), _animator(animator) {
  _projectileToken = Body.OnProjectileEnter.Subscribe([this](IThrowable&) { MoveToState(EnemyState::Stun); });
  _pathToken = Body.OnPathComplete.Subscribe([this] { MoveToState(EnemyState::LookAround); });
  _linkToken = Body.OnLinkingStart.Subscribe([this](INavigationLink&) { MoveToState(EnemyState::Linking); });
  // Losing sight ends the chase in a walk to the patrol target, while completing the path, two
  // handlers above, ends it in a look around.
  _sightToken = EyesSensor.OnGetOutSight.Subscribe([this] { MoveToState(EnemyState::MoveToPoint); });
  _hideToken = Hide.OnEnter.Subscribe(this, &ChaseState::PlayerHided);
}

void ChaseState::Init() {
  engine::Log::Info("Enter Chase");
  _animator.EnableIK();
  _animator.Move();
  if (CanMoveToPlayer())
    Body.ChaseTo(PlayerService);
  else
    MoveToState(EnemyState::LookAround);
}

// Hiding in view of the antagonist ends the chase at once; hiding unseen changes nothing here, and
// loss of sight or the end of the path can end it instead.
void ChaseState::PlayerHided() {
  const bool visible = EyesSensor.IsPlayerVisible();
  engine::Log::Info("PlayerHided, visible: {0}", visible);
  if (visible) MoveToState(EnemyState::MoveToPoint);
}

void ChaseState::Dispose() {
  Body.OnProjectileEnter.Unsubscribe(_projectileToken);
  Body.OnPathComplete.Unsubscribe(_pathToken);
  Body.OnLinkingStart.Unsubscribe(_linkToken);
  EyesSensor.OnGetOutSight.Unsubscribe(_sightToken);
  Hide.OnEnter.Unsubscribe(_hideToken);
  // Retire calls this in the middle of a transition, so an exception leaving here would keep the
  // next state from being made. The handlers are removed first so that they go even if the
  // animator throws.
  try {
    _animator.DisableIK();
  } catch (const std::exception& e) {
    engine::Log::Info("{0}", e.what());
  }
}

// ---- CatchPlayer

void CatchState::Init() {
  engine::Log::Info("Enter Catch");
  _antagonist.Stop();
}

void CatchState::Dispose() {
  try {
    // The next state should not inherit a half-crossed link; a failure is logged, so the
    // transition goes on.
    if (_antagonist.Linking()) _antagonist.BreakLink();
  } catch (const std::exception& e) {
    engine::Log::Info("{0}", e.what());
  }
}

// ---- Disabled

void DisabledState::Init() {
  engine::Log::Info("Antagonist Disabled");
  // The body is stopped while it is still enabled; AntagonistStateMachine::Transition turns
  // activity and body on again when another state follows.
  _antagonist.Stop();
  _antagonist.IsActive = false;
  _antagonist.SetIsBodyEnabled(false);
  _animator.Idle(0.5f);
}

// ---- Stun

void StunState::Init() {
  engine::Log::Info("Antagonist Stuned");
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  _animator.Stun();
  _antagonistBody.Stop();
  StunDelay(token).Forget();
}

engine::Task<> StunState::StunDelay(engine::CancellationToken token) {
  co_await engine::Delay(_gameState.StunDelay(), token);
  // A stun cut short must not choose a state, since this one has already been left.
  if (token.IsCancellationRequested()) co_return;
  if (_gameState.CanSeePlayer() && _antagonistBody.IsPlayerInCatchArea()) {
    _stateMachine.MoveToState(EnemyState::CatchPlayer);
  } else if (_eyesSesor.IsPlayerVisible()) {
    _stateMachine.MoveToState(EnemyState::Chase);
  } else {
    _patrol.RecalculatePoint();
    _stateMachine.MoveToState(EnemyState::LookAround);
  }
}

void StunState::Dispose() { AsyncExtensions::CancelAndDispose(_token); }

// ---- Linking

LinkingState::LinkingState(AntagonistStateMachine& machine, AntagonistBody& body, AntagonistEyesSensor& eyes,
                           Player& player)
    : _stateMachine(machine), _antagonistBody(body), _eyesSensor(eyes), _player(player) {
  _linkEndToken = _antagonistBody.OnLinkingEnd.Subscribe(this, &LinkingState::LinkingEnd);
}

void LinkingState::Init() {
  engine::Log::Info("Enter LinkingState");
  _playerVisible = _eyesSensor.IsPlayerVisible();
}

void LinkingState::Update() {
  // A climb is the one link type cut short for a catch; on other links this state waits for
  // OnLinkingEnd.
  if (_antagonistBody.LinkingType() == LinkType::Climbing && _antagonistBody.IsPlayerInCatchArea() &&
      _eyesSensor.IsPlayerVisible()) {
    _antagonistBody.StopLinking();
    _stateMachine.MoveToState(EnemyState::CatchPlayer);
  }
}

// For example, a player seen on entry but out of view at the end gives MoveToPoint. A player
// unseen at both ends gives LookAround if the ray to the camera point fails, and MoveToPoint if it
// succeeds.
void LinkingState::LinkingEnd() {
  if (_eyesSensor.IsPlayerVisible()) {
    _stateMachine.MoveToState(EnemyState::Chase);
  } else if (!_playerVisible && !_antagonistBody.TryRaycast(_player.CameraPoint())) {
    _stateMachine.MoveToState(EnemyState::LookAround);
  } else {
    _stateMachine.MoveToState(EnemyState::MoveToPoint);
  }
}

void LinkingState::Dispose() { _antagonistBody.OnLinkingEnd.Unsubscribe(_linkEndToken); }

}  // namespace game
