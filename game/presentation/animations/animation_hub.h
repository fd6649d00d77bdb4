#pragma once
// AnimationHub: plays its child players one after another, in array order.
// Skip and Stop end the sequence: the current child is skipped or stopped and the
// children after it never play. A new play renews the hub's source, so an older
// run stops at its next check.
#include <vector>

#include "engine/scene/ref.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class AnimationHub : public BaseAnimation {
public:
  template <class V>
  void Fields(V& v) {
    v("_animations", _animations);
  }

  // The child now playing, or null.
  BaseAnimation* CurrentAnimation() const { return _currentAnimation.Get(); }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

private:
  std::vector<engine::Ref<BaseAnimation>> _animations;
  engine::Ref<BaseAnimation> _currentAnimation;
};

}  // namespace game
