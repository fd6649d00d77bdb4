#pragma once
// On-screen touch controls: UI widgets that feed input actions through their
// own InputSource, so they count like any other source at the input step.
// Each is a Selectable: an inactive, disabled or non-interactable control
// takes no pointer and holds nothing; disabling one lets its actions go.
//   TouchButton   holds its action while pressed (a click is a tap) and raises
//                 buttonDown when a press lands on it.
//   TouchStick    a stick around the centre of its rectangle: the pointer's
//                 offset over the radius (at most 1 long) feeds the horizontal
//                 and vertical actions; the handle follows; release centres it.
//   TouchLookArea a drag feeds its movement times the sensitivity to the
//                 actions for that frame only (like a mouse).
// Action names may be empty (that axis is not fed).
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/input/input_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::input {

// The shared part: the lazily made source.
class TouchControl : public ui::Selectable {
protected:
  TouchControl() = default;
  InputSource& Source();
  // Null until the control first fed an action.
  InputSource* ExistingSource() const { return source_.get(); }
  void ReleaseAll();
  void OnDisable() override;

private:
  std::unique_ptr<InputSource> source_;
};

class TouchButton final : public TouchControl {
public:
  // Raised when a pointer goes down on the active, interactable button, after
  // its action is pressed (also for a button without an action).
  Event<> buttonDown;

  const std::string& Action() const { return action_; }
  void SetAction(std::string action);

  void OnPointerDown(ui::PointerEventData& event) override;
  void OnPointerUp(ui::PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("action", action_);
  }

protected:
  void OnDisable() override;

private:
  std::string action_;
  bool holding_ = false;
};

// A control that feeds two axes.
class TouchAxes : public TouchControl {
public:
  const std::string& HorizontalAction() const { return horizontalAction_; }
  const std::string& VerticalAction() const { return verticalAction_; }

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("horizontalAction", horizontalAction_);
    v("verticalAction", verticalAction_);
  }

protected:
  TouchAxes() = default;
  // Holds the axes at x and y until changed.
  void HoldAxes(Vector2 value);
  // Adds x and y to the axes for the next input step.
  void AddAxes(Vector2 amount);

private:
  std::string horizontalAction_;
  std::string verticalAction_;
};

class TouchStick final : public TouchAxes, public ui::IDragHandler {
public:
  // In [-1, 1] per axis, at most 1 long.
  Vector2 Value() const { return value_; }
  // Canvas units from the centre at which the stick is fully out.
  float Radius() const { return radius_; }

  void OnPointerDown(ui::PointerEventData& event) override;
  void OnDrag(ui::PointerEventData& event) override;
  void OnPointerUp(ui::PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    TouchAxes::Fields(v);
    v("radius", radius_);
    v("handle", handle_);
  }

protected:
  void OnDisable() override;

private:
  void Follow(Vector2 screenPosition);
  void Set(Vector2 value);

  float radius_ = 100;
  Ref<ui::RectTransform> handle_;
  Vector2 value_{0, 0};
  bool held_ = false;
};

class TouchLookArea final : public TouchAxes, public ui::IDragHandler {
public:
  // Action units per canvas unit dragged.
  float Sensitivity() const { return sensitivity_; }
  void SetSensitivity(float value) { sensitivity_ = value; }

  void OnDrag(ui::PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    TouchAxes::Fields(v);
    v("sensitivity", sensitivity_);
  }

private:
  float sensitivity_ = 0.1f;
};

}  // namespace engine::input
