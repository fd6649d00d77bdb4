/*
 * Writes a contributor's values into a state block shared with the manager, which sums it at the
 * input step. Names become indices through the shared table, and destruction only clears a flag,
 * leaving the manager to drop the block later.
 */
#include "engine/input/input_source.h"

#include "engine/core/log.h"
#include "engine/input/input_manager.h"

namespace engine::input {

namespace detail {

int ActionTable::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int ActionTable::Resolve(std::string_view name) const {
  int index = Find(name);
  // insert reports true only the first time, so a query repeated each frame logs once.
  if (index < 0 && reported.insert(std::string(name)).second)
    Log::Error("Input: {0} is not an input action of the project", name);
  return index;
}

}  // namespace detail

InputSource::InputSource() : InputSource(InputManager::Get()) {}
InputSource::InputSource(InputManager& manager) : state_(manager.AddSource()) {}
InputSource::~InputSource() { state_->alive = false; }

void InputSource::SetValue(std::string_view action, float value) {
  int a = state_->actions->Resolve(action);
  if (a < 0) return;
  auto i = static_cast<std::size_t>(a);
  // A press that goes up and down again before the next input step still counts.
  if (InputManager::IsHeld(value) && !InputManager::IsHeld(state_->held[i])) ++state_->presses[i];
  state_->held[i] = value;
}

float InputSource::Value(std::string_view action) const {
  int a = state_->actions->Resolve(action);
  return a < 0 ? 0.0f : state_->held[static_cast<std::size_t>(a)];
}

void InputSource::Press(std::string_view action) { SetValue(action, 1); }
void InputSource::Release(std::string_view action) { SetValue(action, 0); }

void InputSource::AddDelta(std::string_view action, float amount) {
  int a = state_->actions->Resolve(action);
  if (a >= 0) state_->delta[static_cast<std::size_t>(a)] += amount;
}

// Presses and deltas already recorded stay and still reach the next step.
void InputSource::Clear() {
  for (float& v : state_->held) v = 0;
}

}  // namespace engine::input
