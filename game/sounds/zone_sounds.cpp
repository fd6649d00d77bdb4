/*
 * Moves sound with the player in two ways: trigger events switch a source between two volumes, and
 * an endless coroutine moves an emitter. Construct prepares both, saving the volume for the later
 * switches or copying the waypoints before it starts Follow.
 */
#include "game/sounds/zone_sounds.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/scene/transform.h"

namespace game {

// ---- SoundBlocker

void SoundBlocker::Construct(Player& player) {
  _player = &player;
  if (engine::AudioSource* source = _audioSource.Get()) {
    // Read before the muffled volume overwrites it; this is the level that entering the trigger
    // restores.
    _startVolume = source->Volume();
    source->SetVolume(_blockedSoundVolume);
  }
}

void SoundBlocker::SetVolume(float volume) {
  if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
}

void SoundBlocker::OnEnable() {
  PlayerTrigger* trigger = _playerTrigger.Get();
  if (!trigger) return;
  _enter = trigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) { SetVolume(_startVolume); });
  _exit = trigger->OnPlayerExit.Subscribe([this](PlayerTrigger&, const PlayerBody&) { SetVolume(_blockedSoundVolume); });
}

void SoundBlocker::OnDisable() {
  PlayerTrigger* trigger = _playerTrigger.Get();
  if (!trigger) return;
  trigger->OnPlayerEnter.Unsubscribe(_enter);
  trigger->OnPlayerExit.Unsubscribe(_exit);
}

// ---- SoundFollow

void SoundFollow::Construct(PlayerBody& playerBody) {
  _waypoints.clear();
  // Positions are copied once, so a waypoint moved later has no effect; empty references are
  // skipped.
  for (const auto& t : _waypointsTransforms)
    if (engine::Transform* waypoint = t.Get()) _waypoints.push_back(waypoint->Position());
  _playerTransform = &playerBody.transform();
  Follow().Forget();
}

engine::Vector3 SoundFollow::Target(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& player) {
  engine::Vector3 ab = b - a;
  float d = engine::math::Magnitude(ab);
  if (!(d > 0)) return a;
  engine::Vector3 u = ab / d;
  // Projects the player onto the line: with a = (0,0,0), b = (10,0,0) and the player at (4,3,0), t
  // is 4 and the target (4,0,0); t outside 0 to 10 gives an end point.
  float t = engine::math::Dot(player - a, u);
  if (t <= 0) return a;
  if (t >= d) return b;
  return a + u * t;
}

engine::Task<> SoundFollow::Follow() {
  int delay = _positionUpdateDelay > 0 ? static_cast<int>(_positionUpdateDelay * 1000) : 0;
  for (;;) {
    engine::Transform* player = _playerTransform.Get();
    if (_waypoints.size() >= 2 && player) {
      engine::Vector3 p = player->Position();
      std::stable_sort(_waypoints.begin(), _waypoints.end(), [&p](const engine::Vector3& x, const engine::Vector3& y) {
        return engine::math::Distance(x, p) < engine::math::Distance(y, p);
      });
      engine::Vector3 target = Target(_waypoints[0], _waypoints[1], p);
      // The share of the gap closed per step: a delay of 0.1 s gives 0.2, and 0.5 s or more gives
      // 1, a jump to the target.
      float fraction = std::clamp(2 * _positionUpdateDelay, 0.0f, 1.0f);
      engine::Vector3 position = transform().Position();
      transform().SetPosition(position + (target - position) * fraction);
    }
    co_await engine::Delay(delay);
  }
}

}  // namespace game
