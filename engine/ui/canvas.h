#pragma once
// Canvas: the root of a piece of UI. A root canvas in a screen-space mode fills
// the screen: its rectangle is the screen size divided by its scale factor, in
// canvas units. Canvases draw in sorting order (higher on top), and inside one
// canvas later objects (depth first) lie on top of earlier ones.
// GraphicRaycaster: on a canvas object, lets pointers reach its graphics.
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas final : public Component {
public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Screen pixels per canvas unit; a value that is not positive reads as 1.
  float ScaleFactor() const { return scaleFactor_ > 0 ? scaleFactor_ : 1.0f; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // No enabled canvas above this one.
  bool IsRootCanvas() const;
  // The top-most enabled canvas at or above this one.
  const Canvas& RootCanvas() const;
  // The nearest enabled canvas at or above the object, or null.
  static Canvas* Of(const GameObject& object);
  // Screen pixels per canvas unit where the object is (its root canvas's scale factor; 1 without a canvas).
  static float ScreenScaleOf(const GameObject& object);

  // Layout is derived whenever it is read, so there is nothing to flush; kept
  // for callers that ask for an up-to-date layout before reading positions.
  static void ForceUpdateCanvases() {}

  template <class V>
  void Fields(V& v) {
    v("renderMode", renderMode_);
    v("sortingOrder", sortingOrder_);
    v("scaleFactor", scaleFactor_);
  }

protected:
  void Awake() override;

private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
};

class GraphicRaycaster final : public Component {};

}  // namespace engine::ui
