/*
 * Runs a cancellable loop that waits a gap, picks a random phrase and offers it to the phrase
 * player. The loop's token comes from _token, the source that Stop, Skip and Dispose cancel. The
 * animated subclass hooks in after each offer and times "Talk" on a separate _talkToken.
 */
#include "game/sounds/phrase_notification.h"

#include "engine/async/awaitables.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace {
// Drops fractions of a millisecond, so 1.5 gives 1500; zero, negative and NaN give 0.
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000) : 0; }
}  // namespace

void PhraseNotification::Construct(PhrasePlayer& phrasePlayer) {
  _phrasePlayer = &phrasePlayer;
  AsyncExtensions::Refresh(_token);
}

void PhraseNotification::AddPhrase(PhraseData* phrase) {
  if (phrase) _phrases.emplace_back(phrase);
}

void PhraseNotification::PlayNotification() {
  if (_isDisposed) return;
  Loop(AsyncExtensions::Refresh(_token).Token()).Forget();
}

engine::Task<> PhraseNotification::Loop(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    co_await engine::Delay(Milliseconds(_phraseGap), token);
    engine::Ref<PhraseData> picked;
    if (!ExtensionUtilities::TryGetRandom(_phrases, picked)) co_return;
    PhraseData* phrase = picked.Get();
    if (!phrase) continue;
    PlayerTrigger* trigger = _trigger.Get();
    // A refused round goes back to the gap, so the area is tested once per gap.
    if (_activateInArea && !(trigger && trigger->IsPlayerInTrigger())) continue;
    if (_phrasePlayer) _phrasePlayer->TryPlay(_soundPlayer.Get(), phrase, _priority);
    // Runs whatever TryPlay answered, since its result is not read here.
    OnPhrasePlay(*phrase);
  }
}

void PhraseNotification::OnDestroy() {
  AsyncExtensions::CancelAndDispose(_token);
  DestroyExtension();
}

void AnimatablePhraseNotification::OnPhrasePlay(PhraseData& phrase) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetBool("Talk", true);
  float length = phrase.Clip() ? phrase.Clip()->Length() : 0.0f;
  // A phrase without a clip counts as length 0.
  Talk(length, AsyncExtensions::Refresh(_talkToken).Token()).Forget();
}

engine::Task<> AnimatablePhraseNotification::Talk(float seconds, engine::CancellationToken token) {
  co_await engine::Delay(Milliseconds(seconds), token);
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("Talk", false);
}

}  // namespace game
