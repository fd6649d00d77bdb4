/*
 * TryPlay checks its arguments, asks PlayCondition and only then lets PlayPhrase start the sound
 * and the subtitle. The accepted player is remembered for StopPhrase, the accepted priority for
 * the next comparison. The catch handler captures this, so Dispose must run before the object
 * goes.
 */
#include "game/presentation/audio/phrase_player.h"

namespace game {

PhrasePlayer::PhrasePlayer(IRadioCall& radioCall, GameState& gameState, Pause& pause, Messenger& messenger,
                           ICatchPlayer& catchPlayer, ISoundPlayer& soundPlayer)
    : _radioCall(radioCall),
      _gameState(gameState),
      _pause(pause),
      _messenger(messenger),
      _catchPlayer(catchPlayer),
      _soundPlayer(soundPlayer) {
  _catchToken = _catchPlayer.OnCatch().Subscribe([this] { StopPhrase(); });
}

bool PhrasePlayer::PlayCondition(ISoundPlayer& player, int priority) const {
  // With a last priority of 2, a busy player takes a 3 but refuses another 2.
  return !_radioCall.IsCalling() && (player.CanPlay() || priority > _priority) && !_gameState.IsAbducted() &&
         !_pause.IsPause();
}

bool PhrasePlayer::TryPlay(ISoundPlayer* player, PhraseData* phrase, int priority) {
  if (!player || !phrase || !phrase->Clip()) return false;
  if (!PlayCondition(*player, priority)) return false;
  PlayPhrase(*player, *phrase, true);
  _priority = priority;
  return true;
}

void PhrasePlayer::PlayPhrase(ISoundPlayer& player, PhraseData& phrase, bool interrupt) {
  _currntPlayer = &player;
  _hasPlayed = true;
  // Interrupting is needed here: a busy player could otherwise refuse a phrase that PlayCondition
  // let through on priority.
  player.PlaySound(phrase.Clip(), 0, false, interrupt);
  std::optional<std::string> text = phrase.Message().Translation();
  if (!text || text->empty())
    _messenger.HideDialogMessage();
  else
    _messenger.ShowDialogMessage(phrase.Message(), phrase.Clip()->Length());
}

void PhrasePlayer::StopPhrase() {
  _messenger.HideDialogMessage();
  if (!_hasPlayed) return;
  if (ISoundPlayer* player = _currntPlayer.Get()) player->Stop();
}

void PhrasePlayer::Dispose() { _catchPlayer.OnCatch().Unsubscribe(_catchToken); }

}  // namespace game
