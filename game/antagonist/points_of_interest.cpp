/*
 * Carries out what the antagonist does at a point and times when that point may be used again.
 * Each Interact is a coroutine that turns the body to the point's rotation and then awaits a pose,
 * passing the cancellation token to every awaited step. The two component interests get their body
 * and animator from Construct, so it must run before Interact. ShelterInterest also listens to its
 * shelter, which lets it choose between a look-around and a catch.
 */
#include "game/antagonist/points_of_interest.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

// Backdates the last use by the whole cool-down. With _time 10 at clock 3 the mark becomes -7, and
// Available then sees 3 - (-7) = 10, which passes.
void TimeAvailable::InitTimer() { _lastTime = engine::Time::TimeSinceStart() - _time; }
// The limit is inclusive: a mark at 20 with _time 10 opens the point again at 30.
bool TimeAvailable::Available() const { return engine::Time::TimeSinceStart() - _lastTime >= _time; }
void TimeAvailable::DropTimer() { _lastTime = engine::Time::TimeSinceStart(); }

engine::Task<> LookAroundByLevel(AgentAnimator& animator, const AntagonistStats& stats,
                                 engine::CancellationToken token) {
  const auto pose = stats.AttentivenessType() == AttentivenessType::Searching
                        ? AgentAnimator::InteractionPose::LookAroundFast
                        : AgentAnimator::InteractionPose::LookAround;
  co_await animator.Interaction(pose, token);
}

void CrouchInterest::Construct(AntagonistBody& body, AgentAnimator& animator) {
  _body = &body;
  _animator = &animator;
  _timeAvailable.InitTimer();
}

engine::Task<> CrouchInterest::Interact(engine::CancellationToken token) {
  // A token cancelled beforehand leaves the cool-down unstarted, so the point stays available.
  if (token.IsCancellationRequested()) co_return;
  _timeAvailable.DropTimer();
  co_await _body->ChangeRotationTo(Rotation(), 0.2f, token, engine::Ease::Linear);
  co_await _animator->Interaction(AgentAnimator::InteractionPose::CrouchLook, token);
}

void LookOutInterest::Construct(AntagonistBody& body, AgentAnimator& animator) {
  _body = &body;
  _animator = &animator;
  _timeAvailable.InitTimer();
}

engine::Task<> LookOutInterest::Interact(engine::CancellationToken token) {
  // The cool-down starts before the turn, so a look-out broken off midway still counts as a use.
  _timeAvailable.DropTimer();
  co_await _body->ChangeRotationTo(Rotation(), 0.2f, token, engine::Ease::Linear);
  co_await _animator->Interaction(_side == Side::Left ? AgentAnimator::InteractionPose::LookOutLeft
                                                      : AgentAnimator::InteractionPose::LookOutRight,
                                  token);
}

ShelterInterest::ShelterInterest(IShelter& shelter, AgentAnimator& agentAnimator, AntagonistBody& antagonist,
                                 AntagonistStats& antagonistStats, AntagonistStateMachine& antagonistStateMachine,
                                 engine::Vector3 position, engine::Quaternion rotation, float weight,
                                 float setPositionDuration, float delay)
    : _shelter(shelter),
      _agentAnimator(agentAnimator),
      _antagonist(antagonist),
      _antagonistStats(antagonistStats),
      _antagonistStateMachine(antagonistStateMachine),
      _position(position),
      _rotation(rotation),
      _weight(weight),
      _setPositionDuration(setPositionDuration),
      _delay(delay) {
  _timeAvailable.InitTimer();
  // The handlers capture this, so they must be unsubscribed before the object goes. An
  // interruption counts as leaving the shelter.
  _enterToken = _shelter.OnEnter().Subscribe([this] { _inShelter = true; });
  _exitToken = _shelter.OnExit().Subscribe([this] { _inShelter = false; });
  _interruptToken = _shelter.OnInterrupted().Subscribe([this] { _inShelter = false; });
}

ShelterInterest::~ShelterInterest() {
  Dispose();
  KillTasks();
}

// The flag makes a second call do nothing, so an owner may call this early and the destructor can
// still repeat it. The first call needs the shelter alive.
void ShelterInterest::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _shelter.OnEnter().Unsubscribe(_enterToken);
  _shelter.OnExit().Unsubscribe(_exitToken);
  _shelter.OnInterrupted().Unsubscribe(_interruptToken);
}

engine::Task<> ShelterInterest::Interact(engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  co_await _antagonist.ChangeRotationTo(_rotation, _setPositionDuration, token, engine::Ease::Linear);
  if (token.IsCancellationRequested()) co_return;
  // The chance is rolled last, only when the player is both seen and inside. A failed roll falls
  // through to the ordinary look-around.
  if (_antagonistStats.CanSeePlayer() && _inShelter &&
      ExtensionUtilities::GetPercentageChance(_antagonistStats.ChanceCatchInShelter())) {
    _agentAnimator.PlayLookAround();
    // Delay takes whole milliseconds: a _delay of 1.5 waits 1500, and any smaller fraction is cut
    // off.
    co_await engine::Delay(static_cast<int>(_delay * 1000), token);
    if (token.IsCancellationRequested()) co_return;
    _antagonistStateMachine.MoveToState(EnemyState::CatchPlayer);
    _inShelter = false;
    // The catch leaves before DropTimer, so only the look-around path starts the cool-down.
    co_return;
  }
  _timeAvailable.DropTimer();
  co_await LookAroundByLevel(_agentAnimator, _antagonistStats, token);
}

}  // namespace game
