#pragma once
// EventSystem: the pointer side of the UI, one per engine. The host reports
// pointers in screen pixels (PointerDown, PointerMove, PointerUp); the system
// finds the graphic on top, sends pointer down, up, click and drag events to
// the handlers of Pointer events (pointer_events.h) and keeps the selected
// widget. Scripts and tests click an object directly with Click, which first
// checks that a player could click it.
//
// A graphic is hit when it is a raycast target, active and enabled, under a
// screen-space canvas whose nearest GraphicRaycaster is enabled, inside its
// rectangle, and every canvas group above it blocks raycasts. Canvases with a
// higher sorting order are on top; inside one, later objects are on top.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/runtime/engine_system.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Graphic;
class Selectable;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
};

enum class ClickResult { Ok, Inactive, NotAWidget, NotInteractable, Blocked };
ENGINE_ENUM(ClickResult, Ok, Inactive, NotAWidget, NotInteractable, Blocked)
// The reason as a log text ("the widget is not interactable").
const char* DescribeClickResult(ClickResult result);

class EventSystem final : public EngineSystem {
public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // The running engine's event system, made on first use; throws without an engine.
  static EventSystem& Get();
  // The running engine's event system if one was made, else null.
  static EventSystem* Current();
  // The current screen size, or the default one without an engine.
  static Vector2 CurrentScreenSize();
  static constexpr float kDefaultScreenWidth = 1920, kDefaultScreenHeight = 1080;
  // The pointer id used by Click.
  static constexpr int kClickPointerId = -1;

  Vector2 ScreenSize() const { return screenSize_; }
  // Sizes that are not positive are refused (logged).
  void SetScreenSize(Vector2 pixels);
  // Pixels a pressed pointer moves before a drag begins.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Every graphic hit at the point, top first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

  void PointerDown(Vector2 screenPosition, int pointerId = 0);
  void PointerMove(Vector2 screenPosition, int pointerId = 0);
  void PointerUp(Vector2 screenPosition, int pointerId = 0);
  bool IsPointerDown(int pointerId = 0) const { return pointers_.contains(pointerId); }

  // Whether a player could click the object now, and why not.
  ClickResult CanClick(const GameObject& target) const;
  // Pointer down, up and click on the object (at the centre of its rectangle),
  // when CanClick allows it; the result says why not otherwise.
  ClickResult Click(GameObject& target);
  // The centre of the object's rectangle in screen pixels.
  static Vector2 ScreenPointOf(const GameObject& object);

  Selectable* Selected() const { return selected_.Get(); }
  // Deselects the old widget, then selects the new one (null: none).
  void SetSelected(Selectable* selectable);
  // Text typed by the player goes to the selected widget (an input field).
  void TypeText(std::string_view text);
  void Submit();

private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press, click, drag;
    bool eligibleForClick = true;
  };
  void Press(Pointer& pointer, GameObject* hit);
  void Release(Pointer& pointer, GameObject* hit);
  GameObject* TopHit(Vector2 screenPosition) const;

  Vector2 screenSize_{kDefaultScreenWidth, kDefaultScreenHeight};
  float dragThreshold_ = 10;
  std::map<int, Pointer> pointers_;
  Ref<Selectable> selected_;
};

}  // namespace engine::ui
