#pragma once
// The player's input: button events raised on the frame the button goes down,
// the two movement axes, and the two look axes scaled by the look sensitivity.
#include "engine/core/event.h"

namespace game {

class IInputSystem {
public:
  virtual ~IInputSystem() = default;
  // Declared for the input contract; no action raises it.
  virtual engine::Event<>& OnJumpStart() = 0;
  virtual engine::Event<>& OnCrouch() = 0;
  virtual engine::Event<>& OnInteract() = 0;
  virtual engine::Event<>& OnDrop() = 0;
  virtual engine::Event<>& OnPause() = 0;
  // The "Action" button: use the held item, or act in a modal interaction.
  virtual engine::Event<>& OnThrow() = 0;
  virtual engine::Event<>& OnBack() = 0;
  virtual engine::Event<>& OnHint() = 0;
  // Look axes, already scaled by Sensitivity.
  virtual float VerticalAxis() const = 0;
  virtual float HorizontalAxis() const = 0;
  virtual float ForwardMovement() const = 0;
  virtual float SideMovement() const = 0;
  virtual float Sensitivity() const = 0;
  virtual void SetSensitivity(float sensitivity) = 0;
};

}  // namespace game
