/*
 * Turns a normalised scroll position into an offset for the content, and turns drags back into
 * such a position. A new position is checked, clamped, stored and applied before the event is
 * raised, so a listener finds the content already moved. Awake applies the loaded position in the
 * same way but raises nothing.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  Vector2 clamped{Clamp01(position.x), Clamp01(position.y)};
  // Comparing after the clamp keeps a push against an end silent: at y = 1, a request for 1.3
  // becomes 1 and returns here.
  if (clamped == position_) return;
  position_ = clamped;
  PlaceContent();
  onValueChanged.Invoke(position_);
}

Rect ScrollRect::ViewRect() const {
  const RectTransform* viewport = viewport_.Get();
  return viewport ? viewport->CanvasRect() : RectTransform::RectOf(gameObject());
}

Vector2 ScrollRect::HiddenSize(const Rect& view, const Rect& content) {
  Vector2 hidden = content.Size() - view.Size();
  return {std::max(hidden.x, 0.0f), std::max(hidden.y, 0.0f)};
}

Vector2 ScrollRect::HiddenSize() const {
  const RectTransform* content = content_.Get();
  return content ? HiddenSize(ViewRect(), content->CanvasRect()) : Vector2(0, 0);
}

// Horizontal 0 puts the content's left edge on the viewport's, vertical 1 its top edge on the viewport's.
void ScrollRect::PlaceContent() {
  RectTransform* content = content_.Get();
  if (!content) return;
  Rect view = ViewRect();
  Rect now = content->CanvasRect();
  // The shift is measured from where the content is now, so repeated calls do not add up. With a
  // view from 0 to 100, content 300 wide and position 0.25, 200 is hidden and the left edge lands
  // at -50.
  Vector2 hidden = HiddenSize(view, now);
  Vector2 shift{0, 0};
  if (horizontal_) shift.x = (view.min.x - position_.x * hidden.x) - now.min.x;
  if (vertical_) shift.y = (view.max.y + (1 - position_.y) * hidden.y) - now.max.y;
  content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_) return;
  Vector2 delta = event.delta / Canvas::ScreenScaleOf(gameObject());
  // An axis with nothing hidden is skipped below, which also avoids dividing by zero. With 200
  // hidden, dragging 50 to the left adds 0.25 to x.
  Vector2 hidden = HiddenSize();
  Vector2 next = position_;
  // Dragging the content left shows more of its right side; dragging it up shows more of its bottom.
  if (horizontal_ && hidden.x > 0) next.x -= delta.x / hidden.x;
  if (vertical_ && hidden.y > 0) next.y -= delta.y / hidden.y;
  SetNormalizedPosition(next);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Awake() {
  position_ = {Clamp01(position_.x), Clamp01(position_.y)};
  PlaceContent();
}

}  // namespace engine::ui
