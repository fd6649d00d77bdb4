#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

namespace {

Rect ScreenRect(const Canvas* root) {
  Vector2 size = EventSystem::CurrentScreenSize();
  if (root) size /= root->ScaleFactor();
  return {{0, 0}, size};
}

// A root canvas in a screen-space mode is sized by the screen, not by its own RectTransform.
const Canvas* ScreenCanvasOn(const GameObject& object) {
  for (Canvas* c : object.GetComponents<Canvas>())
    if (c->Enabled() && !c->IsDestroying() && c->IsRootCanvas() && c->GetRenderMode() != RenderMode::WorldSpace)
      return c;
  return nullptr;
}

Rect Place(const Rect& parent, const RectTransform& r) {
  Vector2 size = parent.Size();
  return {parent.min + size * r.AnchorMin() + r.OffsetMin(), parent.min + size * r.AnchorMax() + r.OffsetMax()};
}

}  // namespace

void RectTransform::SetOffsetMin(Vector2 value) {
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
  if (const Canvas* screen = ScreenCanvasOn(object)) return ScreenRect(screen);
  const Transform* parent = object.transform().Parent();
  Rect parentRect = parent ? RectOf(parent->gameObject()) : ScreenRect(Canvas::Of(object));
  for (RectTransform* r : object.GetComponents<RectTransform>())
    if (!r->IsDestroying()) return Place(parentRect, *r);
  return parentRect;
}

}  // namespace engine::ui
