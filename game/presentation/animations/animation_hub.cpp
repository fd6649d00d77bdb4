#include "game/presentation/animations/animation_hub.h"

namespace game {

AnimationHub::AnimationHub() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

engine::Task<> AnimationHub::OnPlay() {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  for (std::size_t i = 0; i < _animations.size(); ++i) {
    if (token.IsCancellationRequested()) break;
    _currentAnimation = _animations[i];
    co_await _animations[i]->Play();
  }
  _currentAnimation = nullptr;
}

void AnimationHub::OnSkip() {
  if (!_token || _token->IsCancellationRequested()) return;
  _token->Cancel();
  if (BaseAnimation* current = _currentAnimation.Get()) current->Skip();
}

void AnimationHub::OnStop() {
  if (!_token || _token->IsCancellationRequested()) return;
  _token->Cancel();
  if (BaseAnimation* current = _currentAnimation.Get()) current->Stop();
}

}  // namespace game
