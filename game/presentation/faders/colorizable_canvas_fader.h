#pragma once
// ColorizableCanvasFader: a CanvasFader that can also tint one image. The tint is
// its own tween, over the fader's duration and time mode, untouched by the fader's
// Skip and Stop; a duration of 0 still tweens (it lands at the next tween step).
//
// Content fields: those of CanvasFader, and "_image".
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

class ColorizableCanvasFader : public CanvasFader {
public:
  // Kills the running tint and tints the image to `color`; ends when that tween is gone.
  engine::Task<> Colorize(engine::Color color);

  template <class V>
  void Fields(V& v) {
    CanvasFader::Fields(v);
    v("_image", _image);
  }

protected:
  void Destroy() override;

private:
  engine::Ref<engine::ui::Image> _image;
  engine::Tween _tween;
};

}  // namespace game
