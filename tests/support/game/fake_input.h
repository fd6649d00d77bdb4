/*
 * Each getter hands out a reference to a public field, so a test raises an event or writes an axis
 * and the code holding the interface sees it on its next read.
 */
#pragma once
// An input service whose axes a test sets and whose button events it raises.
#include "engine/core/event.h"
#include "game/base/contracts/input_system.h"

namespace testing_support {

class FakeInputSystem : public game::IInputSystem {
public:
  engine::Event<>& OnJumpStart() override { return jumpStart; }
  engine::Event<>& OnCrouch() override { return crouch; }
  engine::Event<>& OnInteract() override { return interact; }
  engine::Event<>& OnDrop() override { return drop; }
  engine::Event<>& OnPause() override { return pause; }
  // The throw event is backed by the field named action, so that is the one to raise.
  engine::Event<>& OnThrow() override { return action; }
  engine::Event<>& OnBack() override { return back; }
  engine::Event<>& OnHint() override { return hint; }
  // Look axes are scaled when read: vertical 0.5 at sensitivity 2 gives 1. The movement axes
  // ignore sensitivity.
  float VerticalAxis() const override { return vertical * sensitivity; }
  float HorizontalAxis() const override { return horizontal * sensitivity; }
  float ForwardMovement() const override { return forward; }
  float SideMovement() const override { return side; }
  float Sensitivity() const override { return sensitivity; }
  void SetSensitivity(float s) override { sensitivity = s; }

  engine::Event<> jumpStart, crouch, interact, drop, pause, action, back, hint;
  float forward = 0, side = 0, vertical = 0, horizontal = 0;
  float sensitivity = 1;
};

}  // namespace testing_support
