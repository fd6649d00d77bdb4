/*
 * Finds canvases by walking the transforms upward, counting only those enabled and not being
 * destroyed. Of stops at the nearest one, while RootCanvas walks on to the top-most, whose scale
 * factor ScreenScaleOf reports.
 */
#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {
bool Usable(const Canvas& c) { return c.Enabled() && !c.IsDestroying(); }
}  // namespace

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && Usable(*c)) return c;
  return nullptr;
}

float Canvas::ScreenScaleOf(const GameObject& object) {
  const Canvas* canvas = Of(object);
  return canvas ? canvas->RootCanvas().ScaleFactor() : 1.0f;
}

bool Canvas::IsRootCanvas() const { return &RootCanvas() == this; }

const Canvas& Canvas::RootCanvas() const {
  // Starting from this canvas means there is always a result, even when this one is disabled.
  const Canvas* root = this;
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && Usable(*c)) root = c;
  return *root;
}

void Canvas::Awake() {
  // The negated test also catches NaN. This only reports; ScaleFactor() substitutes the 1.
  if (!(scaleFactor_ > 0))
    Log::Error("Canvas {0}: the scale factor {1} is not positive; using 1", gameObject().Path(), scaleFactor_);
}

}  // namespace engine::ui
