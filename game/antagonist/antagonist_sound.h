#pragma once
// AntagonistSound: the antagonist's voice and footsteps. Every speech delay it
// says a patrol phrase, or a chase phrase while chasing; it answers a heard
// noise when that does not crowd the next regular phrase; it cries out when
// stunned and when it catches the player; and when a chase ends with the
// player off the walkable mesh it says a player-lost phrase (a place's own
// first, IPlayerLostPhrase). A phrase shows its subtitle only near the player,
// and never over another dialog line or during a radio call. Footsteps play the
// step sound of the surface under the body (the common surface's when it has none).
#include <string>
#include <vector>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/chase.h"
#include "game/antagonist/check_navmesh.h"
#include "game/base/contracts/radio.h"
#include "game/base/sounds/phrase_data.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/ui/messenger.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/player.h"
#include "game/player/surface_manager.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

// A place-specific player-lost phrase.
class IPlayerLostPhrase {
public:
  virtual ~IPlayerLostPhrase() = default;
  virtual PhraseData* Phrase() const = 0;
  virtual bool CheckCondition() const = 0;
};

// The treehouse's: while its trigger holds the player.
class PlayerLostTreehouse : public engine::Component, public IPlayerLostPhrase {
public:
  using Interfaces = engine::di::Interfaces<IPlayerLostPhrase>;
  PhraseData* Phrase() const override { return _phrase.Get(); }
  bool CheckCondition() const override {
    PlayerTrigger* trigger = _trigger.Get();
    return trigger && trigger->IsPlayerInTrigger();
  }
  template <class V>
  void Fields(V& v) {
    v("_phrase", _phrase);
    v("_trigger", _trigger);
  }

private:
  engine::Ref<PhraseData> _phrase;
  engine::Ref<PlayerTrigger> _trigger;
};

class AntagonistSound : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<SoundsData&, engine::AudioSource&, engine::AudioSource&, AntagonistBody&, Antagonist&,
                                  CatchPlayer&, Chase&, SurfaceManager&, AntagonistEarsSensor&, CheckNavmesh&,
                                  Messenger&, Player&, IRadioCall&, std::vector<IPlayerLostPhrase*>>;
  AntagonistSound(SoundsData& soundsData, engine::AudioSource& voiceSource, engine::AudioSource& stepSource,
                  AntagonistBody& antagonistBody, Antagonist& antagonist, CatchPlayer& catchPlayer, Chase& chase,
                  SurfaceManager& surfaceManager, AntagonistEarsSensor& earsSensor, CheckNavmesh& checkNavmesh,
                  Messenger& messenger, Player& player, IRadioCall& radio, std::vector<IPlayerLostPhrase*> lostPhrases);

  // Game time at which the next regular phrase is due.
  float NextDelay() const { return _nextDelay; }

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "AntagonistSound"; }

private:
  bool CanSpeak() const;
  void StartSpeech();
  engine::Task<> Speech(engine::CancellationToken token);
  void PlayPhrase(PhraseData& phrase);
  bool TryPlayPhrase(PhraseData* phrase, float threshold, bool priority);
  void Footstep();
  void HitCry(EnemyState state);
  void CatchCry();
  void SoundReaction();
  void PlayerLost();
  static float Now();

  SoundsData& _soundsData;
  engine::Ref<engine::AudioSource> _voiceSource;
  engine::Ref<engine::AudioSource> _stepSource;
  AntagonistBody& _antagonistBody;
  Antagonist& _antagonist;
  CatchPlayer& _catchPlayer;
  SurfaceManager& _surfaceManager;
  AntagonistEarsSensor& _earsSensor;
  Chase& _chase;
  CheckNavmesh& _checkNavmesh;
  Messenger& _messenger;
  Player& _player;
  IRadioCall& _radio;
  std::vector<IPlayerLostPhrase*> _lostPhrases;
  CancellationSource _token;
  float _lastClipLength = 0;
  float _lastTime = 0;
  float _currentDelay = 0;
  float _nextDelay = 0;
  engine::EventToken _step, _state, _catch, _hear, _chaseEnded;
};

}  // namespace game
