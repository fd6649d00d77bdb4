/*
 * Looks up the canvas groups and the canvas around a graphic's object on each call, storing
 * neither result.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

float Graphic::VisibleAlpha() const { return color_.a * CanvasGroup::Resolve(gameObject()).alpha; }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(gameObject()); }

}  // namespace engine::ui
