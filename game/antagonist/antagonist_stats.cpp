/*
 * Turns the current attentiveness level into stat values and moves that level on. Update sets the
 * first level, so stats that use a multiplier can be read once it is constructed. Enemy state
 * changes and the timer both go through MoveTo, and the timer is then restarted with the new
 * level's own time.
 */
#include "game/antagonist/antagonist_stats.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "game/antagonist/antagonist_state_machine.h"

namespace game {

// With a base speed of 3, a multiplier of 2 and a maximum of 5, the product 6 is cut to 5.
float AntagonistStats::Speed() const {
  return engine::math::Clamp(_gameState.AntagonisSpeed() * Level().SpeedMultyplayer(), 0.0f,
                             _gameState.AntagonisMaxSpeed());
}

void AntagonistStats::SetAttentiveness(Attentiveness* level) {
  _attentiveness = level;
  OnAttentivenessChanged.Raise();
}

const Attentiveness& AntagonistStats::Level() const {
  if (!_attentiveness) throw std::logic_error("The attentiveness level is not set");
  return *_attentiveness;
}

AntagonistStats::Update::Update(AntagonistStats& stats, AttentivenessStates& attentivenessStates,
                                AntagonistStateMachine& stateMachine)
    : _states(attentivenessStates.GetStates()), _stats(stats), _antagonistStateMachine(stateMachine) {
  // The level must be set before the timer starts, because the duration is read from that level.
  MoveTo(game::AttentivenessType::Low);
  _timer.StartNewTimer(_stats.GetAttentiveness()->TimeToTransition());
  _stateToken = _antagonistStateMachine.OnStateChanged.Subscribe(this, &Update::StateChanged);
  _timerToken = _timer.OnTimeOver.Subscribe(this, &Update::TimeOver);
}

void AntagonistStats::Update::Tick() {
  if (_stats.GetAttentiveness()->UpdateTimer()) _timer.Update(engine::Time::DeltaTime());
}

void AntagonistStats::Update::Dispose() {
  _antagonistStateMachine.OnStateChanged.Unsubscribe(_stateToken);
  _timer.OnTimeOver.Unsubscribe(_timerToken);
}

void AntagonistStats::Update::MoveTo(game::AttentivenessType type) {
  Attentiveness* const* level = _states.TryGet(type);
  // A missing entry and a null asset are refused alike, before the stats change.
  if (!level || !*level) throw std::runtime_error(engine::Format("Cannot get state by type {0}", type));
  _stats.SetAttentiveness(*level);
  _stats.SetAttentivenessType(type);
  engine::Log::Info("Move to attentivenrss state {0}", type);
}

void AntagonistStats::Update::StateChanged(EnemyState state) {
  game::AttentivenessType type;
  // A level with no transition for this state stays current, and its timer is not restarted.
  if (!_stats.GetAttentiveness()->TryTransitionBy(state, type)) return;
  MoveTo(type);
  _timer.StartNewTimer(_stats.GetAttentiveness()->TimeToTransition());
}

void AntagonistStats::Update::TimeOver() {
  if (!_stats.GetAttentiveness()->UpdateTimer()) return;
  MoveTo(_stats.GetAttentiveness()->EndTimeTransition());
  _timer.StartNewTimer(_stats.GetAttentiveness()->TimeToTransition());
}

}  // namespace game
