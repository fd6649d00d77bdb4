#pragma once
// Graphic: the base of everything the UI draws (images, texts): a colour and
// whether pointers can hit it.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The colour's alpha; setting it keeps red, green and blue.
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The alpha it shows with: its colour's alpha times every canvas group above.
  float VisibleAlpha() const;
  Canvas* GetCanvas() const;
  Rect CanvasRect() const { return RectTransform::RectOf(gameObject()); }

  template <class V>
  void Fields(V& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
  }

protected:
  Graphic() = default;

private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
