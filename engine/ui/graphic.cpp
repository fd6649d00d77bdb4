#include "engine/ui/graphic.h"

#include <cmath>
#include <stdexcept>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

float Graphic::VisibleAlpha() const { return color_.a * CanvasGroup::Resolve(gameObject()).alpha; }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(gameObject()); }

void Sprite::OnLoaded() {
  if (!(width_ >= 0) || !(height_ >= 0) || !std::isfinite(width_) || !std::isfinite(height_))
    throw std::invalid_argument("a sprite's width and height must be finite and not negative");
  if (!(pixelsPerUnit_ > 0)) throw std::invalid_argument("a sprite's pixelsPerUnit must be positive");
}

}  // namespace engine::ui
