#include "game/presentation/animations/wait_cancel_animation.h"

#include "engine/async/awaitables.h"

namespace game {

engine::Task<> WaitCancelAnimation::OnPlay() {
  // Taken before the inner play: a skip during it renews the source, and this
  // token keeps the old one's cancellation.
  engine::CancellationToken token = SequenceToken();
  co_await _animationPlayer->Play();
  co_await engine::WaitUntilCanceled(token);
}

void WaitCancelAnimation::OnSkip() {
  _animationPlayer->Skip();
  RenewSequence();
}

void WaitCancelAnimation::OnStop() {
  _animationPlayer->Stop();
  RenewSequence();
}

}  // namespace game
