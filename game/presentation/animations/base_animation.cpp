#include "game/presentation/animations/base_animation.h"

namespace game {

engine::Task<> BaseAnimation::Play() {
  if (_isDisposed) co_return;
  OnStart.Raise();
  co_await OnPlay();
  OnEnd.Raise();
}

engine::Task<> BaseAnimation::Play(engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  // Released when this play ends, however it ends.
  engine::CancellationTokenRegistration link = token.Register([this] { Skip(); });
  co_await Play();
}

void BaseAnimation::Skip() {
  if (!_isDisposed) OnSkip();
}

void BaseAnimation::Stop() {
  if (!_isDisposed) OnStop();
}

void BaseAnimation::Dispose() {
  OnDispose();
  _isDisposed = true;
}

void BaseAnimation::OnDestroy() {
  _isDisposed = true;
  // Destroy first: a player that kills its own tasks there keeps its plays from
  // resuming when the source is cancelled.
  Destroy();
  AsyncExtensions::CancelAndDispose(_sequence);
}

engine::CancellationToken BaseAnimation::SequenceToken() {
  if (!_sequence) _sequence = std::make_unique<engine::CancellationTokenSource>();
  return _sequence->Token();
}

bool BaseAnimation::CancelSequence() {
  if (!_sequence || _sequence->IsCancellationRequested()) return false;
  _sequence->Cancel();
  return true;
}

}  // namespace game
