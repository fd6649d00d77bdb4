/*
 * Ties named engine buttons to this object's events at construction and reads the axes from the
 * input manager whenever they are asked for.
 */
#include "game/player/input/input_system.h"

#include <utility>

namespace game {

namespace {
using engine::input::InputManager;
}  // namespace

InputSystem::InputSystem() {
  InputManager& input = InputManager::Get();
  // The loop below runs to the size of _callbacks, so this table and that array must keep the same
  // length.
  const std::pair<const char*, engine::Event<>*> buttons[] = {
      {"Crouch", &_onCrouch}, {"Back", &_onBack},   {"Interaction", &_onInteract}, {"Drop", &_onDrop},
      {"Pause", &_onPause},   {"Action", &_onThrow}, {"Hints", &_onHint}};
  for (std::size_t i = 0; i < _callbacks.size(); ++i) {
    // The handler holds the address of a member event, so it must be removed before this object
    // goes away.
    engine::Event<>* event = buttons[i].second;
    _callbacks[i] = input.OnPressed(buttons[i].first, [event] { event->Raise(); });
  }
}

float InputSystem::VerticalAxis() const { return InputManager::Get().GetAxis("LookVertical") * _sensitivity; }
float InputSystem::HorizontalAxis() const { return InputManager::Get().GetAxis("LookHorizontal") * _sensitivity; }
float InputSystem::ForwardMovement() const { return InputManager::Get().GetAxis("MovementForward"); }
float InputSystem::SideMovement() const { return InputManager::Get().GetAxis("MovementSide"); }

void InputSystem::Dispose() {
  // The manager may be gone by now, hence the null test. Clearing each token keeps a repeated
  // Dispose from removing it again.
  InputManager* input = InputManager::Existing();
  for (auto& callback : _callbacks) {
    if (input && callback) input->RemoveHandler(callback);
    callback = {};
  }
}

}  // namespace game
