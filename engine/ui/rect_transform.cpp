/*
 * Works out UI rectangles by climbing from an object to its root screen canvas or topmost parent,
 * then applying each RectTransform on the way back down. Nothing is cached, so a changed anchor,
 * parent or screen size shows on the next read.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

Rect RectTransform::ScreenRect(const Canvas* root) {
  Vector2 size = EventSystem::CurrentScreenSize();
  // At a scale factor of 2, a 1920 by 1080 screen measures 960 by 540 units.
  if (root) size /= root->ScaleFactor();
  return {{0, 0}, size};
}

const Canvas* RectTransform::ScreenCanvasOn(const GameObject& object) {
  const Canvas* c = object.GetComponent<Canvas>();
  return c && c->Enabled() && c->IsRootCanvas() && c->GetRenderMode() != RenderMode::WorldSpace ? c : nullptr;
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // With pivot 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives size 80 and
  // position 10, so the maximum stays at 50.
  Vector2 delta = value - OffsetMin();
  sizeDelta_ -= delta;
  anchoredPosition_ += delta * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 delta = value - OffsetMax();
  sizeDelta_ += delta;
  anchoredPosition_ += delta * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  const GameObject& go = gameObject();
  Rect parent = go.transform().Parent() ? RectOf(go.transform().Parent()->gameObject()) : ScreenRect(Canvas::Of(go));
  // The anchors already supply part of the size: in a parent 800 wide with anchors 0.25 and 0.75,
  // a width of 500 stores 100.
  sizeDelta_[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
}

int RectTransform::SiblingIndex() const { return transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { transform().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { transform().SetAsLastSibling(); }

Rect RectTransform::CanvasRect() const { return RectOf(gameObject()); }

Rect RectTransform::LocalRect() const {
  Vector2 size = CanvasRect().Size();
  return {-size * pivot_, size * (Vector2(1, 1) - pivot_)};
}

Rect RectTransform::RectOf(const GameObject& object) {
  // Checked first, so a screen canvas ignores its own RectTransform and its parents.
  if (const Canvas* screen = ScreenCanvasOn(object)) return ScreenRect(screen);
  const Transform* parent = object.transform().Parent();
  Rect parentRect = parent ? RectOf(parent->gameObject()) : ScreenRect(Canvas::Of(object));
  const RectTransform* r = object.GetComponent<RectTransform>();
  return r ? r->RectIn(parentRect) : parentRect;
}

}  // namespace engine::ui
