/*
 * Runs a colour tween on one image beside the fades inherited from CanvasFader; a new tint and
 * destruction both kill the tween held in _tween.
 */
#include "game/presentation/faders/colorizable_canvas_fader.h"

#include "engine/tween/tweens.h"

namespace game {

engine::Task<> ColorizableCanvasFader::Colorize(engine::Color color) {
  _tween.Kill();
  engine::ui::Image* image = &*_image;
  _tween = engine::Tweens::To<engine::Color>([image] { return image->GetColor(); },
                                             [image](const engine::Color& c) { image->SetColor(c); }, color,
                                             Duration(), *image)
               .SetIgnoreTimeScale(IgnoreTimeScale());
  // Awaits a local handle, since a later Colorize replaces _tween while this one is suspended.
  engine::Tween tint = _tween;
  co_await tint;
}

void ColorizableCanvasFader::Destroy() {
  CanvasFader::Destroy();
  _tween.Kill();
}

}  // namespace game
