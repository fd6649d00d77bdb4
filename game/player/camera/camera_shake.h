#pragma once
// CameraShake: the head-bob animator on the camera. Its clip's step event (Step)
// is the player's footstep clock, and "MoveSpeed" follows the body's speed ratio;
// it also plays the camera's fall animation. Disabled, it raises no steps and the
// animator stands.
#include "engine/animation/animator.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/presentation/animations/animator_extension.h"

namespace game {

class CameraShake : public engine::Component {
public:
  static constexpr const char* kMoveSpeed = "MoveSpeed";

  engine::Event<> OnStep;

  void Move(float velocityMagnitude);
  // Called by the head-bob animation's event.
  void Step();
  void Enable();
  void Disable();
  bool IsEnabled() const { return _enabled; }
  // Plays the fall state; ends when it has played (or at once without one).
  engine::Task<> FallAnimation(engine::CancellationToken token);

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_fallAnimation", _fallAnimation);
  }

protected:
  void OnDisable() override;

private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<AnimatorExtension> _fallAnimation;
  bool _enabled = true;
};

}  // namespace game
