#pragma once
// MaterialAnimation: scrolls a texture while it plays. Each frame it writes
// (1, 1, x, y) to its MaterialChanger, x and y taken from their offset
// settings when that axis is animated and from the axis default otherwise,
// then advances both settings by the frame time, and waits for the end of
// the frame. It never ends by itself: Skip, Stop, disabling and disposal
// cancel its source, which ends the play as cancelled (no OnEnd).
#include "engine/async/task.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/animations/material_changer.h"
#include "game/presentation/animations/material_offset_settings.h"

namespace game {

class MaterialAnimation : public BaseAnimation {
public:
  // The editor's play command.
  void EditorPlay();

  template <class V>
  void Fields(V& v) {
    v("_materialChanger", _materialChanger);
    v("_xAnimation", _xAnimation);
    v("_xSettings", _xSettings);
    v("_xDefault", _xDefault);
    v("_yAnimation", _yAnimation);
    v("_ySettings", _ySettings);
    v("_yDefault", _yDefault);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;
  void Unsubscribe() override;
  void OnDispose() override;

private:
  void Tick();

  engine::Ref<MaterialChanger> _materialChanger;
  bool _xAnimation = false;
  MaterialOffsetSettings _xSettings;
  float _xDefault = 0;
  bool _yAnimation = false;
  MaterialOffsetSettings _ySettings;
  float _yDefault = 0;
};

}  // namespace game
