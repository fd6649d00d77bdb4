#pragma once
// SwitchHud: a scene action that moves a HUD switch onto another canvas fader:
// the current fader fades out and stops taking input, the new one fades in and
// takes it. Always acts.
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/hud_switchers.h"

namespace game {

class SwitchHud : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    AnimatableOpenSwitcher& switcher = *_switcher;
    switcher.Disable();
    switcher.Change(*_fader);
    switcher.Enable();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_switcher", _switcher);
    v("_fader", _fader);
  }

private:
  engine::Ref<AnimatableOpenSwitcher> _switcher;
  engine::Ref<CanvasFader> _fader;
};

}  // namespace game
