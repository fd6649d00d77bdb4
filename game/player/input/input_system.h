#pragma once
// InputSystem: the project-wide input service over the engine's input actions.
// The seven buttons raise their events on the frame they go down (at the
// input step); the look axes are the raw axis values times Sensitivity (1 when
// made); the movement axes are read as they are.
#include <array>

#include "engine/core/event.h"
#include "engine/di/roles.h"
#include "engine/input/input_manager.h"
#include "game/base/contracts/input_system.h"

namespace game {

class InputSystem : public IInputSystem, public engine::di::IDisposable {
public:
  InputSystem();

  engine::Event<>& OnJumpStart() override { return _onJumpStart; }
  engine::Event<>& OnCrouch() override { return _onCrouch; }
  engine::Event<>& OnInteract() override { return _onInteract; }
  engine::Event<>& OnDrop() override { return _onDrop; }
  engine::Event<>& OnPause() override { return _onPause; }
  engine::Event<>& OnThrow() override { return _onThrow; }
  engine::Event<>& OnBack() override { return _onBack; }
  engine::Event<>& OnHint() override { return _onHint; }
  float VerticalAxis() const override;
  float HorizontalAxis() const override;
  float ForwardMovement() const override;
  float SideMovement() const override;
  float Sensitivity() const override { return _sensitivity; }
  void SetSensitivity(float sensitivity) override { _sensitivity = sensitivity; }

  // Removes the button callbacks.
  void Dispose() override;

private:
  engine::Event<> _onJumpStart, _onCrouch, _onInteract, _onDrop, _onPause, _onThrow, _onBack, _onHint;
  float _sensitivity = 1;
  std::array<engine::input::InputEventToken, 7> _callbacks;
};

}  // namespace game
