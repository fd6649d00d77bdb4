#pragma once
// PhrasePlayer: the scene's one gate for voice phrases. A phrase starts only
// when no radio call runs, the player is not abducted, the game is not paused,
// and the sound player can play or the new priority is strictly higher than the
// last accepted one (never reset). It plays on the given sound player (the
// scene's phrase voice by default) and shows its subtitle on the dialog line
// for the clip's length; a subtitle that translates to nothing hides the line.
// The catch hides the line and stops the player of the last accepted phrase.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/radio.h"
#include "game/base/sounds/phrase_data.h"
#include "game/base/ui/messenger.h"
#include "game/core/pause/pause.h"
#include "game/core/run/game_state.h"
#include "game/presentation/audio/sound_player.h"

namespace game {

class PhrasePlayer : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IRadioCall&, GameState&, Pause&, Messenger&, ICatchPlayer&, ISoundPlayer&>;
  PhrasePlayer(IRadioCall& radioCall, GameState& gameState, Pause& pause, Messenger& messenger,
               ICatchPlayer& catchPlayer, ISoundPlayer& soundPlayer);

  // False, and nothing plays, when the phrase is refused; a missing phrase, or
  // one without a clip, is refused too.
  bool TryPlay(PhraseData* phrase, int priority) { return TryPlay(&_soundPlayer, phrase, priority); }
  // The same on a given sound player; a missing player is refused.
  bool TryPlay(ISoundPlayer* player, PhraseData* phrase, int priority);
  void StopPhrase();

  int LastPriority() const { return _priority; }

  void Dispose() override;

private:
  bool PlayCondition(ISoundPlayer& player, int priority) const;
  void PlayPhrase(ISoundPlayer& player, PhraseData& phrase, bool interrupt);

  IRadioCall& _radioCall;
  GameState& _gameState;
  Pause& _pause;
  Messenger& _messenger;
  ICatchPlayer& _catchPlayer;
  ISoundPlayer& _soundPlayer;
  engine::Ref<ISoundPlayer> _currntPlayer;
  bool _hasPlayed = false;
  int _priority = 0;
  engine::EventToken _catchToken;
};

// The scene component through which designers' actions speak with a fixed priority.
class PhraseBehaviour : public engine::Component {
public:
  void Construct(PhrasePlayer& phrasePlayer) { _phrasePlayer = &phrasePlayer; }
  // False when refused (or before injection).
  bool TryPlay(PhraseData* phrase) { return _phrasePlayer && _phrasePlayer->TryPlay(phrase, _priority); }

  template <class V>
  void Fields(V& v) {
    v("_priority", _priority);
  }

private:
  int _priority = 0;
  PhrasePlayer* _phrasePlayer = nullptr;
};

}  // namespace game
