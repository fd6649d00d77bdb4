#pragma once
// InputSource: one contributor to the input actions (the script player, a
// touch control, a host's gamepad). Each action's value is the sum over every
// source of its held value plus what it added for this frame. Values are read
// at the input step of the frame (step 2); a press and release between two
// input steps still counts as a press (a tap).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::input {

class InputManager;

namespace detail {

// The project's action names, shared by the manager and its sources.
struct ActionTable {
  std::vector<std::string> names;
  mutable std::unordered_set<std::string> reported;
  int Find(std::string_view name) const;
  // Find, logging one error per unknown name.
  int Resolve(std::string_view name) const;
};

struct SourceState {
  explicit SourceState(std::shared_ptr<const ActionTable> table)
      : actions(std::move(table)), held(actions->names.size()), delta(actions->names.size()), presses(actions->names.size()) {}
  std::shared_ptr<const ActionTable> actions;
  std::vector<float> held;
  std::vector<float> delta;
  std::vector<int> presses;
  bool alive = true;
};

}  // namespace detail

class InputSource {
public:
  // Joins the running engine's input manager.
  InputSource();
  explicit InputSource(InputManager& manager);
  // Its values stop counting at the next input step.
  ~InputSource();
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  // Unknown action names log one error and change nothing.
  // Held until changed.
  void SetValue(std::string_view action, float value);
  float Value(std::string_view action) const;
  // Holds the action at 1 / lets it go (0).
  void Press(std::string_view action);
  void Release(std::string_view action);
  // Added to the action for the next input step only (a look drag, a mouse move).
  void AddDelta(std::string_view action, float amount);
  // Lets every action go.
  void Clear();

private:
  std::shared_ptr<detail::SourceState> state_;
};

}  // namespace engine::input
