#pragma once
// ScrollRect: a scroll view. Its state is the normalised position, each axis
// in [0, 1]: horizontal 0 shows the left end of the content, vertical 1 shows
// the top. Setting a position (or dragging the view) moves the content inside
// the viewport and raises onValueChanged when the position changes; values
// outside [0, 1] are clamped and values that are not finite are ignored.
#include "engine/scene/serialized_event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
  SerializedEvent<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The viewport's rectangle bounds the visible part (the scroll view's own when unset).
  RectTransform* Viewport() const { return viewport_.Get(); }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }

  Vector2 NormalizedPosition() const { return position_; }
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return position_.x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, position_.y}); }
  float VerticalNormalizedPosition() const { return position_.y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({position_.x, value}); }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    v("content", content_);
    v("viewport", viewport_);
    v("horizontal", horizontal_);
    v("vertical", vertical_);
    v("normalizedPosition", position_);
    v("onValueChanged", onValueChanged);
  }

protected:
  void Awake() override;

private:
  // The rectangle that bounds the visible part.
  Rect ViewRect() const;
  // How far the content reaches beyond the viewport, per axis (0 when it fits).
  Vector2 HiddenSize() const;
  static Vector2 HiddenSize(const Rect& view, const Rect& content);
  void PlaceContent();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  Vector2 position_{0, 1};
  bool dragging_ = false;
};

}  // namespace engine::ui
