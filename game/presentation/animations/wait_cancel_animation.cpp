#include "game/presentation/animations/wait_cancel_animation.h"

#include "engine/async/awaitables.h"

namespace game {

WaitCancelAnimation::WaitCancelAnimation() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

engine::Task<> WaitCancelAnimation::OnPlay() {
  // Taken before the inner play: a skip during it renews the source, and this
  // token keeps the old one's cancellation.
  engine::CancellationToken token = _token->Token();
  co_await _animationPlayer->Play();
  co_await engine::WaitUntilCanceled(token);
}

void WaitCancelAnimation::OnSkip() {
  _animationPlayer->Skip();
  AsyncExtensions::Refresh(_token);
}

void WaitCancelAnimation::OnStop() {
  _animationPlayer->Stop();
  AsyncExtensions::Refresh(_token);
}

}  // namespace game
