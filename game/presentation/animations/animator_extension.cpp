#include "game/presentation/animations/animator_extension.h"

#include <functional>

#include "engine/async/awaitables.h"

namespace game {

engine::Task<> AnimatorExtension::OnPlay() {
  engine::CancellationToken token = RenewSequence();
  engine::Animator& animator = *_animator;
  std::string state = _animatorStateName;
  animator.Play(state);
  int layer = -1;
  for (int l = 0; l < animator.LayerCount() && layer < 0; ++l)
    if (animator.HasState(l, state)) layer = l;
  // Not a cancellable wait: a skip or stop ends the play normally. (The predicate is
  // named: GCC 12 mishandles a capturing lambda made inside a co_await expression.)
  std::function<bool()> ended = [this, token, state, layer] { return token.IsCancellationRequested() || StateEnded(state, layer); };
  co_await engine::WaitUntil(ended);
}

bool AnimatorExtension::StateEnded(const std::string& state, int layer) const {
  const engine::Animator* animator = _animator.Get();
  if (!animator || layer < 0) return true;
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
  return !info.IsName(state) || (!info.loop && info.normalizedTime >= 1);
}

void AnimatorExtension::OnSkip() {
  if (engine::Animator* animator = _animator.Get()) animator->Advance(animator->GetCurrentAnimatorStateInfo(0).length);
  CancelSequence();
}

void AnimatorExtension::OnStop() { CancelSequence(); }

}  // namespace game
