#include "game/presentation/animations/timeline_animation.h"

#include <algorithm>
#include <functional>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

engine::Task<> TimelineAnimation::OnPlay() {
  StopExtention();
  engine::CancellationToken token = RenewSequence();
  if (!_playableDirector) {
    // Content without a director: the play ends at once rather than failing its caller.
    engine::Log::Error("{0} has no timeline director to play", gameObject().Name());
    co_return;
  }
  engine::PlayableDirector& director = *_playableDirector;
  director.SetTime(0);
  director.Evaluate();
  OnCutSceneStart();
  director.Play();
  // A frame check, not a cancellable wait: a stop or a newer play ends this play
  // normally at its next check. (Named: GCC 12 mishandles a capturing lambda made
  // inside a co_await expression.)
  std::function<bool()> running = [this, token] {
    const engine::PlayableDirector* d = _playableDirector.Get();
    return !token.IsCancellationRequested() && d && d->IsPlaying();
  };
  co_await engine::WaitWhile(running);
  if (token.IsCancellationRequested()) co_return;
  OnCutSceneEnd();
  co_await ExtentionAnimation();
}

engine::Task<> TimelineAnimation::ExtentionAnimation() { co_return; }

void TimelineAnimation::OnSkip() {
  engine::PlayableDirector* director = _playableDirector.Get();
  if (!director || !director->IsPlaying()) return;
  // A timeline shorter than a frame starts over at 0 rather than before it.
  director->SetTime(std::max(0.0, director->Duration() - kSkipBeforeEnd));
  director->Evaluate();
}

void TimelineAnimation::OnStop() {
  engine::PlayableDirector* director = _playableDirector.Get();
  if (!director || !director->IsPlaying()) return;
  director->Stop();
  CancelSequence();
}

void TimelineAnimation::Subscribe() {
  if (engine::PlayableDirector* director = _playableDirector.Get())
    _stoppedToken = director->stopped.Subscribe([this](engine::PlayableDirector& d) { PlayableStopped(d); });
}

void TimelineAnimation::Unsubscribe() {
  if (engine::PlayableDirector* director = _playableDirector.Get()) director->stopped.Unsubscribe(_stoppedToken);
  _stoppedToken = {};
}

void TimelineAnimation::Destroy() {
  CancelSequence();
  DestroyExtensions();
}

}  // namespace game
