/*
 * Gives the antagonist its voice and footsteps. A background loop speaks chase or patrol phrases
 * after a delay, while event handlers add cries and reactions in between. Both go through
 * PlayPhrase, which records when the last phrase began and how long it lasts; the loop and
 * TryPlayPhrase use these values to keep phrases apart. Footsteps have their own source and stay
 * outside this timing.
 */
#include "game/antagonist/antagonist_sound.h"

#include "engine/async/awaitables.h"
#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace game {

AntagonistSound::AntagonistSound(SoundsData& soundsData, engine::AudioSource& voiceSource,
                                 engine::AudioSource& stepSource, AntagonistBody& antagonistBody,
                                 Antagonist& antagonist, CatchPlayer& catchPlayer, Chase& chase,
                                 SurfaceManager& surfaceManager, AntagonistEarsSensor& earsSensor,
                                 CheckNavmesh& checkNavmesh, Messenger& messenger, Player& player, IRadioCall& radio,
                                 std::vector<IPlayerLostPhrase*> lostPhrases)
    : _soundsData(soundsData),
      _voiceSource(&voiceSource),
      _stepSource(&stepSource),
      _antagonistBody(antagonistBody),
      _antagonist(antagonist),
      _catchPlayer(catchPlayer),
      _surfaceManager(surfaceManager),
      _earsSensor(earsSensor),
      _chase(chase),
      _checkNavmesh(checkNavmesh),
      _messenger(messenger),
      _player(player),
      _radio(radio),
      _lostPhrases(std::move(lostPhrases)) {
  _step = _antagonistBody.OnAntagonistStep.Subscribe([this] { Footstep(); });
  _state = _antagonist.OnStateChanged.Subscribe([this](EnemyState state) { HitCry(state); });
  _catch = _catchPlayer.OnCatch().Subscribe([this] { CatchCry(); });
  _hear = _earsSensor.OnHearSound.Subscribe([this](const HearableSound&) { SoundReaction(); });
  _chaseEnded = _chase.OnChaseEnded.Subscribe([this] { PlayerLost(); });
  StartSpeech();
}

// The handlers capture this and the loop reads members after each wait, so both must be ended
// before the object goes away.
void AntagonistSound::Dispose() {
  _antagonistBody.OnAntagonistStep.Unsubscribe(_step);
  _antagonist.OnStateChanged.Unsubscribe(_state);
  _catchPlayer.OnCatch().Unsubscribe(_catch);
  _earsSensor.OnHearSound.Unsubscribe(_hear);
  _chase.OnChaseEnded.Unsubscribe(_chaseEnded);
  AsyncExtensions::CancelAndDispose(_token);
}

float AntagonistSound::Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

bool AntagonistSound::CanSpeak() const {
  EnemyState state = _antagonist.EnemyState();
  return state != EnemyState::Disabled && state != EnemyState::Stun;
}

void AntagonistSound::StartSpeech() { Speech(AsyncExtensions::Refresh(_token).Token()).Forget(); }

engine::Task<> AntagonistSound::Speech(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    // Adding the clip length makes the pause count from the end of the last phrase: a delay of 10
    // after a 2 second clip waits 12.
    _currentDelay = _soundsData.AntagonistSpeechDelay() + _lastClipLength;
    _nextDelay = Now() + _currentDelay;
    // Whole milliseconds, toward zero.
    co_await engine::Delay(_currentDelay > 0 ? static_cast<int>(_currentDelay * 1000) : 0, token);
    // When speech is barred, the loop does not retry at once but waits out another full delay; on
    // cancellation the loop condition ends it.
    if (token.IsCancellationRequested() || !CanSpeak()) continue;
    PhraseData* phrase = nullptr;
    bool found = _antagonist.EnemyState() == EnemyState::Chase ? _soundsData.TryGetAntagonistChasePhrase(phrase)
                                                               : _soundsData.TryGetAntagonistPatrolPhrase(phrase);
    if (found) PlayPhrase(*phrase);
  }
}

void AntagonistSound::PlayPhrase(PhraseData& phrase) {
  engine::AudioClip* clip = phrase.Clip();
  _lastClipLength = clip ? clip->Length() : 0.0f;
  if (engine::AudioSource* voice = _voiceSource.Get()) {
    voice->SetClip(clip);
    voice->Play();
  }
  _lastTime = Now();
  // The voice plays regardless; only the text message is held back by an open dialog, a radio call
  // or a player too far away.
  if (_messenger.Dialog() || _radio.IsCalling()) return;
  float distance = engine::math::Distance(_player.Position(), _antagonistBody.transform().Position());
  if (distance < _soundsData.MinMessageDistance()) _messenger.ShowDialogMessage(phrase.Message(), _lastClipLength);
}

// Suppose a 2 second clip starts at 10 and the loop's next phrase is due at 22. With threshold 3,
// a phrase without priority fits only after 15 and before 19, clear of both neighbours. A priority
// phrase needs only the first limit, and restarts the loop so that its delay counts from the new
// clip.
bool AntagonistSound::TryPlayPhrase(PhraseData* phrase, float threshold, bool priority) {
  if (!phrase) return false;
  float now = Now();
  if (!(now - _lastTime > _lastClipLength + threshold)) return false;
  if (priority) {
    PlayPhrase(*phrase);
    StartSpeech();
    return true;
  }
  if (!(now < _nextDelay - threshold)) return false;
  PlayPhrase(*phrase);
  return true;
}

void AntagonistSound::Footstep() {
  engine::AudioClip* clip = nullptr;
  SurfaceData* surface = _surfaceManager.GetDownSurface(_antagonistBody.transform());
  // Falls back to the common surface both when no surface is found below and when the one found
  // has no step sound.
  if (!surface || !surface->TryGetRandomStepSound(clip)) {
    SurfaceData* common = _surfaceManager.CommonSurface();
    if (!common || !common->TryGetRandomStepSound(clip)) return;
  }
  if (engine::AudioSource* steps = _stepSource.Get()) steps->PlayOneShot(clip);
}

// Calls PlayPhrase directly, because the cry belongs to the stun itself, a state in which CanSpeak
// is false, and should not wait for an earlier phrase.
void AntagonistSound::HitCry(EnemyState state) {
  PhraseData* phrase = nullptr;
  if (state == EnemyState::Stun && _soundsData.TryGetAntagonistHitPhrase(phrase)) PlayPhrase(*phrase);
}

void AntagonistSound::CatchCry() {
  PhraseData* phrase = nullptr;
  if (!_soundsData.TryGetAntagonistCatchPhrase(phrase)) return;
  PlayPhrase(*phrase);
  // Cleared after playing so that the restarted loop waits the plain speech delay, without the
  // cry's length added.
  _lastClipLength = 0;
  StartSpeech();
}

void AntagonistSound::SoundReaction() {
  PhraseData* phrase = nullptr;
  if (CanSpeak() && !_chase.IsChase() && _soundsData.TryGetSoundReactionPhrase(phrase)) TryPlayPhrase(phrase, 3, false);
}

void AntagonistSound::PlayerLost() {
  if (!CanSpeak() || _checkNavmesh.PlayerAtNavmesh()) return;
  // The first entry whose condition holds decides, so list order is priority. Its phrase is final:
  // if it is null or comes too soon, nothing is said and the general losing phrase is not tried.
  for (IPlayerLostPhrase* lost : _lostPhrases) {
    if (lost && lost->CheckCondition()) {
      TryPlayPhrase(lost->Phrase(), 0, true);
      return;
    }
  }
  PhraseData* phrase = nullptr;
  if (_soundsData.TryGetLosePhrase(phrase)) TryPlayPhrase(phrase, 0, true);
}

}  // namespace game
