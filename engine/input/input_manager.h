#pragma once
// InputManager: the input actions of project.json ("inputActions"), one per
// engine. At frame step 2 (EngineSystem::Input) it runs the script player, then
// reads every source (scripts, touch controls, the host's keyboard and mouse)
// and updates each action: its axis value (the sum of the sources), whether it
// is held (|value| >= 0.5) and whether it went down or up in this frame; then
// it raises the pressed and released handlers, actions in project order.
//
// Keys and mouse axes feed actions through the optional "inputBindings" of
// project.json:
//   "inputBindings": {"MovementForward": [{"key": "W"}, {"key": "S", "scale": -1}],
//                     "LookHorizontal": [{"mouse": "X", "scale": 0.1}], "Pause": ["Escape"]}
//
// The cursor's lock mode and visibility are stored state for the host to apply.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/input_source.h"
#include "engine/input/key_code.h"
#include "engine/runtime/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::input {

class InputScript;
class ScriptPlayer;

enum class CursorLockMode { None, Locked, Confined };
ENGINE_ENUM(CursorLockMode, None, Locked, Confined)

struct InputEventToken {
  int action = -1;
  bool released = false;
  EventToken token;
  explicit operator bool() const { return static_cast<bool>(token); }
};

class InputManager final : public EngineSystem {
public:
  explicit InputManager(Engine& engine);
  ~InputManager() override;

  // The running engine's input (made on first use); throws without an engine.
  static InputManager& Get();
  // The same if it was made already, else null.
  static InputManager* Existing();

  static constexpr float kPressThreshold = 0.5f;

  const std::vector<std::string>& Actions() const { return table_->names; }
  bool HasAction(std::string_view action) const { return table_->Find(action) >= 0; }
  // Unknown actions log one error and read as 0 / not pressed.
  float GetAxis(std::string_view action) const;
  bool GetButton(std::string_view action) const;
  bool GetButtonDown(std::string_view action) const;
  bool GetButtonUp(std::string_view action) const;

  // Handlers run at the input step of the frame in which the action goes down
  // (up), in subscription order; a handler's exception is logged and the next
  // one runs. Subscribing to an unknown action logs an error and gives an empty token.
  InputEventToken OnPressed(std::string_view action, std::function<void()> handler);
  InputEventToken OnReleased(std::string_view action, std::function<void()> handler);
  bool RemoveHandler(const InputEventToken& token);

  // The host's keyboard and mouse, applied at the next input step.
  void SetKey(KeyCode key, bool down);
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  void AddMouseDelta(Vector2 delta);
  // The mouse movement read at this frame's input step.
  Vector2 MouseDelta() const { return mouseFrameDelta_; }

  CursorLockMode LockState() const { return lockState_; }
  void SetLockState(CursorLockMode mode) { lockState_ = mode; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // Runs the script from the next input step on (replacing one already running).
  ScriptPlayer& PlayScript(InputScript script);
  ScriptPlayer* Script() const { return script_.get(); }

  void Input() override;

private:
  friend class InputSource;
  static bool IsHeld(float value) { return std::fabs(value) >= kPressThreshold; }
  struct ActionState {
    float value = 0;
    bool held = false, down = false, up = false;
    Event<> pressed, released;
  };
  struct Binding {
    int action;
    int key;    // -1 for a mouse axis
    int mouse;  // 0 x, 1 y
    float scale;
  };

  std::shared_ptr<detail::SourceState> AddSource();
  const ActionState* Find(std::string_view action) const;
  InputEventToken Subscribe(std::string_view action, bool released, std::function<void()> handler);
  void ReadBindings(const Engine& engine);
  void ReadKeys();

  Engine& engine_;
  std::shared_ptr<detail::ActionTable> table_;
  std::vector<ActionState> actions_;
  std::vector<std::shared_ptr<detail::SourceState>> sources_;
  std::shared_ptr<detail::SourceState> keyboard_;
  std::vector<Binding> bindings_;
  std::array<bool, kKeyCount> keyHost_{}, keyHeld_{}, keyDown_{}, keyUp_{}, keyPressedSince_{}, keyReleasedSince_{};
  Vector2 mouseDelta_{0, 0}, mouseFrameDelta_{0, 0};
  CursorLockMode lockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  std::unique_ptr<ScriptPlayer> script_;
};

// The cursor of the running engine's input.
struct Cursor {
  static CursorLockMode LockState() { return InputManager::Get().LockState(); }
  static void SetLockState(CursorLockMode mode) { InputManager::Get().SetLockState(mode); }
  static bool Visible() { return InputManager::Get().CursorVisible(); }
  static void SetVisible(bool visible) { InputManager::Get().SetCursorVisible(visible); }
};

}  // namespace engine::input
