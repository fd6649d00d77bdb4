#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle. It lives
// beside the object's Transform; the scene hierarchy (parents, sibling order)
// stays the Transform's.
//
// The rectangle is derived on every read: min = parent.min + parent.size ×
// anchorMin + offsetMin, max = parent.min + parent.size × anchorMax + offsetMax,
// with offsetMin = anchoredPosition − sizeDelta × pivot and offsetMax =
// anchoredPosition + sizeDelta × (1 − pivot). A root canvas fills the screen;
// an object without a RectTransform takes its parent's rectangle. Positions,
// rotations and scales of the Transform do not move UI rectangles.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/content_reader.h"

namespace engine::ui {

class Canvas;

// An axis-aligned rectangle in canvas units, origin at the bottom left.
struct Rect {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
  RectTransform() : offsetMinField_{this, false}, offsetMaxField_{this, true} {}

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  Vector2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_); }
  // Each keeps the other corner where it is.
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Makes the size along one axis `size`, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // Sibling order is the Transform's; these forward to it.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // The rectangle in the root canvas's units.
  Rect CanvasRect() const;
  // The rectangle relative to the pivot (min = −size × pivot).
  Rect LocalRect() const;
  // The rectangle this transform gives its object inside a parent rectangle.
  Rect RectIn(const Rect& parent) const {
    Vector2 size = parent.Size();
    return {parent.min + size * anchorMin_ + OffsetMin(), parent.min + size * anchorMax_ + OffsetMax()};
  }
  // The rectangle of the screen in the units of a root canvas (null: screen pixels).
  static Rect ScreenRect(const Canvas* root);
  // The root screen-space canvas on the object, if any: such a canvas fills the screen.
  static const Canvas* ScreenCanvasOn(const GameObject& object);

  // The rectangle an object has: its RectTransform's, else its parent's, up to the screen.
  static Rect RectOf(const GameObject& object);

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
    // Offsets are another spelling of position and size; they apply after them.
    v("offsetMin", offsetMinField_);
    v("offsetMax", offsetMaxField_);
  }

private:
  // Reads an offset from content straight into the owner's position and size.
  struct OffsetField {
    RectTransform* owner;
    bool max;
    void ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
      Vector2 v{};
      reader.Read(value, v, path);
      if (max)
        owner->SetOffsetMax(v);
      else
        owner->SetOffsetMin(v);
    }
  };

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  OffsetField offsetMinField_;
  OffsetField offsetMaxField_;
};

}  // namespace engine::ui
