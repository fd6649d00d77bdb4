#pragma once
// Pointer events. A component receives them by implementing the handler
// interfaces below; the event system sends each event to the nearest object,
// from the one under the pointer upward, that has an active and enabled
// component implementing that handler, and there to every such component.
//
// PointerEventTrigger: pointer down, up and click as events configured in content.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/serialized_event.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0, 0};       // screen pixels, origin at the bottom left
  Vector2 pressPosition{0, 0};  // where the pointer went down
  Vector2 delta{0, 0};          // movement since the previous event of this pointer
  bool dragging = false;
  // The object under the pointer when the event was made (may be null).
  GameObject* target = nullptr;
};

class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

// Sent to the object that took the pointer down, wherever the pointer is released.
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Sent when the pointer is released over the object that took it down.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

// Sent for each movement once the pointer has moved past the drag threshold.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class PointerEventTrigger final : public Component,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerClickHandler {
public:
  SerializedEvent<> onPointerDown;
  SerializedEvent<> onPointerUp;
  SerializedEvent<> onPointerClick;

  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }

  template <class V>
  void Fields(V& v) {
    v("onPointerDown", onPointerDown);
    v("onPointerUp", onPointerUp);
    v("onPointerClick", onPointerClick);
  }
};

}  // namespace engine::ui
