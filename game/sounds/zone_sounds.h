#pragma once
// Sounds that follow the player: SoundBlocker muffles its source while the
// player is outside its trigger (a player who starts inside stays muffled
// until the next entry); SoundFollow slides its emitter along a line of
// waypoints to the point nearest the player, every `_positionUpdateDelay`
// seconds for the life of the component.
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/body/player_body.h"
#include "game/player/player.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

class SoundBlocker : public engine::Component {
public:
  void Construct(Player& player);

  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
    v("_blockedSoundVolume", _blockedSoundVolume);
    v("_playerTrigger", _playerTrigger);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void SetVolume(float volume);

  engine::Ref<engine::AudioSource> _audioSource;
  float _blockedSoundVolume = 0;
  engine::Ref<PlayerTrigger> _playerTrigger;
  Player* _player = nullptr;
  float _startVolume = 1;
  engine::EventToken _enter, _exit;
};

class SoundFollow : public engine::Component {
public:
  void Construct(PlayerBody& playerBody);

  // Where the emitter heads for a player at `player`, on the segment from the
  // nearest waypoint to the second nearest; the nearest when they coincide.
  static engine::Vector3 Target(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& player);

  template <class V>
  void Fields(V& v) {
    v("_waypointsTransforms", _waypointsTransforms);
    v("_positionUpdateDelay", _positionUpdateDelay);
  }

private:
  engine::Task<> Follow();

  std::vector<engine::Ref<engine::Transform>> _waypointsTransforms;
  float _positionUpdateDelay = 1;
  std::vector<engine::Vector3> _waypoints;
  engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace game
