#pragma once
// The cut-scene action of the world: plays its player to the end, raising
// OnEnter before and OnExit after. Back skips the player, Interrupt stops it.
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class CutScenePlayer : public engine::Component, public IAnimatable {
public:
  using Interfaces = engine::di::Interfaces<IAnimatable>;

  engine::Task<> Play() override;
  void Back();
  void Interrupt();

  engine::Ref<BaseAnimation> Animation;

  engine::Event<> OnEnter;
  engine::Event<> OnExit;
  engine::Event<> OnInterrupted;

  template <class V>
  void Fields(V& v) {
    v("Animation", Animation);
  }
};

}  // namespace game
