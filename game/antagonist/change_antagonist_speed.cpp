/*
 * Pushes the stats' speed to the antagonist's body; the value is read at each event, not followed,
 * so a later change of Speed() waits for the next one.
 */
#include "game/antagonist/change_antagonist_speed.h"

#include "engine/core/log.h"

namespace game {

ChangeAntagonistSpeed::ChangeAntagonistSpeed(AntagonistBody& body, AntagonistStats& stats, Chase& chase)
    : _body(body), _stats(stats), _chase(chase) {
  // One handler serves all three events, but each subscription needs its own token for Dispose.
  _started = _chase.OnChaseStarted.Subscribe(this, &ChangeAntagonistSpeed::SetSpeed);
  _ending = _chase.OnChaseEnding.Subscribe(this, &ChangeAntagonistSpeed::SetSpeed);
  _resume = _chase.OnChaseResume.Subscribe(this, &ChangeAntagonistSpeed::SetSpeed);
}

void ChangeAntagonistSpeed::Dispose() {
  _chase.OnChaseStarted.Unsubscribe(_started);
  _chase.OnChaseEnding.Unsubscribe(_ending);
  _chase.OnChaseResume.Unsubscribe(_resume);
}

void ChangeAntagonistSpeed::SetSpeed() {
  const float speed = _stats.Speed();
  engine::Log::Info("SetSpeed {0}", speed);
  _body.SetSpeed(speed);
}

}  // namespace game
