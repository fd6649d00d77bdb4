/*
 * Turns two kinds of sound into one OnHearSound event with a priority and a place. Player steps
 * arrive through a subscription made in the constructor and ended in Dispose, while world noises
 * come in by direct calls to HearSound.
 */
#include "game/antagonist/antagonist_ears_sensor.h"

#include "engine/core/log.h"

namespace game {

AntagonistEarsSensor::AntagonistEarsSensor(Player& player, AntagonistBody& antagonist, AntagonistStats& stats,
                                           CheckVolume& checkVolume)
    : _player(player), _antagonist(antagonist), _stats(stats), _checkVolume(checkVolume) {
  _stepToken = _player.OnStep.Subscribe(this, &AntagonistEarsSensor::PlayerStep);
}

void AntagonistEarsSensor::PlayerStep() {
  if (!_stats.CanSeePlayer() || _player.IsCrouching()) return;
  const engine::Vector3 position = _player.Position();
  if (_checkVolume.Contains(BoxVolume::Type::MuteSound, position)) return;
  if (engine::math::Distance(position, _antagonist.Position()) < _stats.HearDistance())
    OnHearSound.Raise(HearableSound{1, position});
}

void AntagonistEarsSensor::HearSound(float soundRadius, int priority, const engine::Vector3& position) {
  if (_checkVolume.Contains(BoxVolume::Type::MuteSound, position)) return;
  // The radius must exceed the distance: a noise of radius 5 exactly 5 metres away goes unheard.
  if (!(soundRadius > engine::math::Distance(_antagonist.Position(), position))) return;
  engine::Log::Info("soundRadius = {0}, priority = {1}, soundPos = {2}", soundRadius, priority, position);
  OnHearSound.Raise(HearableSound{priority, position});
}

// The subscription points at this object, so it must end before the sensor is destroyed.
void AntagonistEarsSensor::Dispose() { _player.OnStep.Unsubscribe(_stepToken); }

}  // namespace game
