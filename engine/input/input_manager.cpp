/*
 * Turns what sources write between frames into one steady state per action. SetKey and
 * AddMouseDelta only record; Input() then runs the script, feeds the host's keys and mouse into a
 * source of their own, drops dead sources, sums the rest and derives the edges before it raises
 * handlers. Queries read the last step's result. An action's place in the table's names is also
 * its index in actions_ and in each source's vectors.
 */
#include "engine/input/input_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/script_player.h"
#include "engine/runtime/engine.h"

namespace engine::input {

namespace {

// A code outside the range, such as -1, becomes kKeyCount, one past the last slot, so callers
// reject it with a single check against the array size.
std::size_t KeyIndex(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? static_cast<std::size_t>(i) : static_cast<std::size_t>(kKeyCount);
}

}  // namespace

InputManager::InputManager(Engine& engine)
    : engine_(engine), table_(std::make_shared<detail::ActionTable>()) {
  // The names must come first: actions_ and the keyboard source's vectors are sized from them, and
  // ReadBindings looks its actions up in them.
  table_->names = engine.Project().InputActions();
  actions_ = std::vector<ActionState>(table_->names.size());
  keyboard_ = AddSource();
  ReadBindings(engine);
}

InputManager::~InputManager() = default;

InputManager& InputManager::Get() { return Engine::Get().System<InputManager>(); }

InputManager* InputManager::Existing() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<InputManager>() : nullptr;
}

std::shared_ptr<detail::SourceState> InputManager::AddSource() {
  sources_.push_back(std::make_shared<detail::SourceState>(table_));
  return sources_.back();
}

void InputManager::ReadBindings(const Engine& engine) {
  const Json& raw = engine.Project().Raw();
  auto section = raw.find("inputBindings");
  if (section == raw.end()) return;
  if (!section->is_object()) {
    Log::Error("project.json: \"inputBindings\" must be an object of actions; no key is bound");
    return;
  }
  for (auto it = section->begin(); it != section->end(); ++it) {
    int action = table_->Find(it.key());
    if (action < 0) {
      Log::Error("project.json: inputBindings names {0}, which is not an input action", it.key());
      continue;
    }
    if (!it.value().is_array()) {
      Log::Error("project.json: inputBindings.{0} must be a list of bindings", it.key());
      continue;
    }
    for (const Json& entry : it.value()) {
      const Json* key = entry.is_string() ? &entry : nullptr;
      const Json* mouse = nullptr;
      float scale = 1;
      if (entry.is_object()) {
        if (auto k = entry.find("key"); k != entry.end()) key = &*k;
        if (auto m = entry.find("mouse"); m != entry.end()) mouse = &*m;
        if (auto s = entry.find("scale"); s != entry.end()) {
          if (s->is_number() && std::isfinite(s->get<double>())) {
            scale = s->get<float>();
          } else {
            Log::Error("project.json: inputBindings.{0} has the scale {1}, which is no number", it.key(), s->dump());
            continue;
          }
        }
      }
      // A "key" wins over a "mouse" in the same entry, even when its name does not parse, because
      // the mouse branch requires that there is no key.
      std::optional<KeyCode> code = key && key->is_string() ? EnumParse<KeyCode>(key->get<std::string>()) : std::nullopt;
      if (code && *code != KeyCode::Count) {
        bindings_.push_back({action, static_cast<int>(*code), 0, scale});
      } else if (!key && mouse && mouse->is_string() && (*mouse == "X" || *mouse == "Y")) {
        bindings_.push_back({action, -1, *mouse == "X" ? 0 : 1, scale});
      } else {
        Log::Error("project.json: inputBindings.{0} has the binding {1}, which names no key or mouse axis", it.key(),
                   entry.dump());
      }
    }
  }
}

const InputManager::ActionState* InputManager::Find(std::string_view action) const {
  int a = table_->Resolve(action);
  return a < 0 ? nullptr : &actions_[static_cast<std::size_t>(a)];
}

float InputManager::GetAxis(std::string_view action) const {
  const ActionState* s = Find(action);
  return s ? s->value : 0.0f;
}
bool InputManager::GetButton(std::string_view action) const {
  const ActionState* s = Find(action);
  return s && s->held;
}
bool InputManager::GetButtonDown(std::string_view action) const {
  const ActionState* s = Find(action);
  return s && s->down;
}
bool InputManager::GetButtonUp(std::string_view action) const {
  const ActionState* s = Find(action);
  return s && s->up;
}

InputEventToken InputManager::Subscribe(std::string_view action, bool released, std::function<void()> handler) {
  int a = table_->Resolve(action);
  if (a < 0) return {};
  ActionState& state = actions_[static_cast<std::size_t>(a)];
  Event<>& event = released ? state.released : state.pressed;
  const std::string& name = table_->names[static_cast<std::size_t>(a)];
  // The wrapper keeps a handler's exception from cutting short Raise and the rest of Input(). It
  // may hold the name by reference because the names are set once, in the constructor.
  EventToken token = event.Subscribe([handler = std::move(handler), &name, released] {
    try {
      handler();
    } catch (const std::exception& e) {
      Log::Error("Exception in a handler of the input action {0} ({1}): {2}", name, released ? "released" : "pressed",
                 e.what());
    }
  });
  return {a, released, token};
}

InputEventToken InputManager::OnPressed(std::string_view action, std::function<void()> handler) {
  return Subscribe(action, false, std::move(handler));
}

InputEventToken InputManager::OnReleased(std::string_view action, std::function<void()> handler) {
  return Subscribe(action, true, std::move(handler));
}

// An empty token carries action -1 and gives false; otherwise its released flag picks the event
// that issued it.
bool InputManager::RemoveHandler(const InputEventToken& token) {
  if (token.action < 0 || static_cast<std::size_t>(token.action) >= actions_.size()) return false;
  ActionState& state = actions_[static_cast<std::size_t>(token.action)];
  return (token.released ? state.released : state.pressed).Unsubscribe(token.token);
}

// A repeated report of the same state makes no new edge. Down then up between two steps leaves the
// key up with both flags set, which ReadKeys takes for a tap.
void InputManager::SetKey(KeyCode key, bool down) {
  std::size_t k = KeyIndex(key);
  if (k >= keyHost_.size() || keyHost_[k] == down) return;
  keyHost_[k] = down;
  (down ? keyPressedSince_ : keyReleasedSince_)[k] = true;
}

bool InputManager::GetKey(KeyCode key) const {
  std::size_t k = KeyIndex(key);
  return k < keyHeld_.size() && keyHeld_[k];
}
bool InputManager::GetKeyDown(KeyCode key) const {
  std::size_t k = KeyIndex(key);
  return k < keyDown_.size() && keyDown_[k];
}
bool InputManager::GetKeyUp(KeyCode key) const {
  std::size_t k = KeyIndex(key);
  return k < keyUp_.size() && keyUp_[k];
}

void InputManager::AddMouseDelta(Vector2 delta) {
  // One NaN would turn the whole sum for the step into NaN.
  if (std::isfinite(delta.x) && std::isfinite(delta.y)) mouseDelta_ += delta;
}

ScriptPlayer& InputManager::PlayScript(InputScript script) {
  script_ = std::make_unique<ScriptPlayer>(engine_, *this, std::move(script));
  return *script_;
}

// The host's keys as of this input step, and the bound actions they feed.
void InputManager::ReadKeys() {
  // The edges are copied and then cleared, so each shows in exactly one step.
  keyHeld_ = keyHost_;
  keyDown_ = keyPressedSince_;
  keyUp_ = keyReleasedSince_;
  keyPressedSince_.fill(false);
  keyReleasedSince_.fill(false);
  mouseFrameDelta_ = mouseDelta_;
  mouseDelta_ = {0, 0};
  detail::SourceState& keys = *keyboard_;
  // Bindings add to held, so it is rebuilt from zero: with scales 1 and -1, two held keys on one
  // action cancel to 0.
  std::fill(keys.held.begin(), keys.held.end(), 0.0f);
  for (const Binding& b : bindings_) {
    auto a = static_cast<std::size_t>(b.action);
    if (b.key < 0) {
      // Movement goes to delta, which Input() zeroes after reading, so it does not linger: 20 at
      // scale 0.1 adds 2 for this step only.
      keys.delta[a] += mouseFrameDelta_[b.mouse] * b.scale;
      continue;
    }
    auto k = static_cast<std::size_t>(b.key);
    if (keyHeld_[k]) keys.held[a] += b.scale;
    if (keyDown_[k] && !keyHeld_[k]) ++keys.presses[a];  // pressed and let go since the last step
  }
}

void InputManager::Input() {
  if (script_) script_->Drive();
  ReadKeys();
  // Dead sources go before the sum, so a value still held by a destroyed InputSource no longer
  // counts.
  std::erase_if(sources_, [](const std::shared_ptr<detail::SourceState>& s) { return !s->alive; });
  for (std::size_t a = 0; a < actions_.size(); ++a) {
    float value = 0;
    int taps = 0;
    for (const auto& s : sources_) {
      // The threshold applies to the sum: two sources at 0.3 give 0.6, which is held though
      // neither is alone.
      value += s->held[a] + s->delta[a];
      taps += s->presses[a];
      s->delta[a] = 0;
      s->presses[a] = 0;
    }
    ActionState& state = actions_[a];
    // Edges compare with the previous step. Press and release between steps leave value 0 and one
    // tap, so down and up are both true while held stays false.
    const bool was = state.held, now = IsHeld(value);
    // A press that was let go again before this step still goes down and up once.
    const bool tapped = !was && !now && taps > 0;
    state.value = value;
    state.held = now;
    state.down = (!was && now) || tapped;
    state.up = (was && !now) || tapped;
  }
  // Handlers wait for a second pass so that they see every action already updated; a tap raises
  // pressed before released.
  for (ActionState& state : actions_) {
    if (state.down) state.pressed.Raise();
    if (state.up) state.released.Raise();
  }
}

}  // namespace engine::input
