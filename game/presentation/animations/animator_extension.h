#pragma once
// AnimatorExtension: plays a state of an animator as a player.
//
// A play starts the state named _animatorStateName (Animator::Play with its default
// time: a state already current goes on) and ends normally when that state has played
// once (normalised time 1 or more on a state that does not loop, or the animator has
// left it), or on Skip or Stop. Skip first advances the animator by the length of
// the state current on layer 0, which brings that state to its end.
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/ref.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class AnimatorExtension : public BaseAnimation {
public:
  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_animatorStateName", _animatorStateName);
  }

  // The state the next play starts.
  void ChangeAnimationStateName(std::string name) { _animatorStateName = std::move(name); }
  const std::string& AnimatorStateName() const { return _animatorStateName; }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

  engine::Animator* GetAnimator() const { return _animator.Get(); }

private:
  // True once `state` (on `layer`) has played through or is no longer current.
  bool StateEnded(const std::string& state, int layer) const;

  engine::Ref<engine::Animator> _animator;
  std::string _animatorStateName;
};

}  // namespace game
