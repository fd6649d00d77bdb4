#pragma once
// WaitCancelAnimation: plays its inner player and then stays in its play until it
// is skipped or stopped (the inner player is skipped or stopped with it). Each play
// waits on the source current when it starts, so two plays end together.
#include "engine/scene/ref.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class WaitCancelAnimation : public BaseAnimation {
public:
  template <class V>
  void Fields(V& v) {
    v("_animationPlayer", _animationPlayer);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

private:
  engine::Ref<BaseAnimation> _animationPlayer;
};

}  // namespace game
