/*
 * Awaits a list of child players in turn as one play; cancelling its token makes the loop end
 * normally after the current child.
 */
#include "game/presentation/animations/animation_hub.h"

namespace game {

engine::Task<> AnimationHub::OnPlay() {
  engine::CancellationToken token = RenewSequence();
  for (std::size_t i = 0; i < _animations.size(); ++i) {
    if (token.IsCancellationRequested()) break;
    _currentAnimation = _animations[i];
    co_await _animations[i]->Play();
  }
  _currentAnimation = nullptr;
}

void AnimationHub::OnSkip() {
  // Cancelled before the child is touched, so a loop resumed by the child's end already sees it.
  if (!CancelSequence()) return;
  if (BaseAnimation* current = _currentAnimation.Get()) current->Skip();
}

void AnimationHub::OnStop() {
  if (!CancelSequence()) return;
  if (BaseAnimation* current = _currentAnimation.Get()) current->Stop();
}

}  // namespace game
