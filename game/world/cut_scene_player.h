#pragma once
// CutScenePlayer: one cut-scene played as a modal interaction. Play raises
// OnEnter (the interaction control makes it current and applies its
// permissions), awaits its Animation to the end and raises OnExit (the control
// ends it and the player is unlocked). An animation that fails still raises
// OnExit, so the player is not left locked, and the failure goes on to the
// caller; a cancelled one (its scene going away) raises nothing more. Back skips the animation; Interrupt stops it and raises
// OnInterrupted; the OnExit that follows an interruption by the control finds
// another interaction current, which the control only logs. A second Play while
// one runs raises its own OnEnter and OnExit.
// Its permission record is made once from the editor flags, on first use: the
// back input reaches the player itself when _canReturn; no action, no
// movement, no cursor.
#include <optional>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/continuous/continuous.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class CutScenePlayer : public engine::Component, public ICutScenePlayer {
public:
  using Interfaces = engine::di::Interfaces<ICutScenePlayer, IContinuous, IPermissive, IInterrupting, IReturnable,
                                            IAnimatable>;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  ContiniousPermissions& Permessions() override;
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  void Interrupt() override;
  void Back() override;
  engine::Task<> Play() override;

  engine::Ref<BaseAnimation> Animation;

  template <class V>
  void Fields(V& v) {
    v("Animation", Animation);
    v("_canReturn", _canReturn);
    v("_changeSound", _changeSound);
    v("_canAntagontsWatch", _canAntagontsWatch);
    v("_antagonistEnabled", _antagonistEnabled);
    v("_canInteract", _canInteract);
    v("_canMoveCamera", _canMoveCamera);
  }

private:
  engine::Event<> _onEnter, _onExit, _onInterrupted;
  bool _canReturn = false;
  bool _changeSound = false;
  bool _canAntagontsWatch = false;
  bool _antagonistEnabled = false;
  bool _canInteract = false;
  bool _canMoveCamera = false;
  std::optional<ContiniousPermissions::Data> _permissions;
};

}  // namespace game
