// Input actions: sources, axes and button events, taps, key and mouse bindings, cursor state, touch controls.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/input/touch_controls.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::input {
namespace {

class Input : public ui_testing::UiTest {
public:
  // The scene holds a single empty object, which is enough to get a running engine with its input
  // manager.
  void SetUp() override { ASSERT_TRUE(Load(R"({"name": "X"})")); }
  InputManager& Manager() { return InputManager::Get(); }
  // Records the pressed and released events of an action.
  void Watch(const std::string& action) {
    // The handler outlives this call, so it keeps its own copy of action. It also holds the
    // fixture pointer, since it writes into the fixture's log.
    Manager().OnPressed(action, [this, action] { log.push_back(action + " pressed"); });
    Manager().OnReleased(action, [this, action] { log.push_back(action + " released"); });
  }
  std::vector<std::string> log;
};

// A source only notes the press. The button state, the down flag and the events all change
// together at the next engine step, which is why nothing is visible before it.
TEST_F(Input, ButtonsGoDownAndUpAtTheInputStep) {
  Watch("Crouch");
  InputSource source;
  source.Press("Crouch");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Manager().GetButton("Crouch"));
  Engine().Step();
  EXPECT_EQ(log, std::vector<std::string>{"Crouch pressed"});
  EXPECT_TRUE(Manager().GetButton("Crouch"));
  EXPECT_TRUE(Manager().GetButtonDown("Crouch"));
  // The button is still held in this second step, but the down flag lasts one frame and the
  // pressed event is not repeated.
  Engine().Step();
  EXPECT_FALSE(Manager().GetButtonDown("Crouch"));
  EXPECT_EQ(log.size(), 1u);
  source.Release("Crouch");
  Engine().Step();
  EXPECT_TRUE(Manager().GetButtonUp("Crouch"));
  EXPECT_EQ(log, (std::vector<std::string>{"Crouch pressed", "Crouch released"}));
}

// Press and release both fall between two steps. The step must still report both events in order,
// with the down flag set although the button is no longer held; otherwise quick taps would get
// lost.
TEST_F(Input, APressLetGoBeforeTheInputStepIsATap) {
  Watch("Drop");
  InputSource source;
  source.Press("Drop");
  source.Release("Drop");
  Engine().Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Drop pressed", "Drop released"}));
  EXPECT_TRUE(Manager().GetButtonDown("Drop"));
  EXPECT_FALSE(Manager().GetButton("Drop"));
  // The tap is used up by a single step, so the log stays at two entries.
  Engine().Step();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Input, AxesSumTheSourcesAndDeltasLastOneFrame) {
  InputSource a, b;
  a.SetValue("MovementForward", 0.75f);
  b.SetValue("MovementForward", -0.25f);
  a.AddDelta("LookHorizontal", 3);
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 0.5f);
  // An axis that is not at rest also reads as a held button.
  EXPECT_TRUE(Manager().GetButton("MovementForward"));
  EXPECT_FLOAT_EQ(Manager().GetAxis("LookHorizontal"), 3);
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 0.5f);
  EXPECT_FLOAT_EQ(Manager().GetAxis("LookHorizontal"), 0);
  {
    // This source dies before the next step and must take its value with it. If it left the 1
    // behind, the sum below would be 1.75.
    InputSource gone;
    gone.SetValue("MovementForward", 1);
  }
  // Clear withdraws b's -0.25, so only a's 0.75 is left.
  b.Clear();
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 0.75f);
}

// Four different calls name the unknown action, yet only the first may log; reading an unknown
// action in each frame would flood the log otherwise.
TEST_F(Input, UnknownActionsAreLoggedOnceAndReadAsNothing) {
  // Hides the fixture's member of the same name, so the checks below look at the captured engine
  // log.
  ScopedLogCapture log;
  InputSource source;
  source.Press("Jump");
  EXPECT_FALSE(Manager().GetButton("Jump"));
  EXPECT_FLOAT_EQ(Manager().GetAxis("Jump"), 0);
  // Registration for an unknown action returns a token that tests as false.
  EXPECT_FALSE(Manager().OnPressed("Jump", [] {}));
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Input: Jump is not an input action of the project"));
}

// Three handlers are registered in a row: the first throws, the second must still run, and the
// third is taken out again by its token before the step.
TEST_F(Input, AThrowingHandlerIsLoggedAndTheNextRuns) {
  Manager().OnPressed("Pause", [] { throw std::runtime_error("no page"); });
  Watch("Pause");
  InputEventToken removed = Manager().OnPressed("Pause", [this] { log.push_back("removed"); });
  EXPECT_TRUE(Manager().RemoveHandler(removed));
  ScopedLogCapture capture;
  InputSource source;
  source.Press("Pause");
  Engine().Step();
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Exception in a handler of the input action Pause (pressed): no page"));
  // Only the pressed line appears: the source never releases within the test, and the removed
  // handler stays silent.
  EXPECT_EQ(log, std::vector<std::string>{"Pause pressed"});
}

// The static Cursor functions and the manager give access to the same state, so what is set
// through one is read through the other.
TEST_F(Input, TheCursorIsStoredState) {
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::Visible());
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  EXPECT_EQ(Manager().LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Manager().CursorVisible());
}

// Has no SetUp of its own because the bindings belong to the project settings, which the test
// passes to Load itself.
class KeyBindings : public ui_testing::UiTest {};

TEST_F(KeyBindings, KeysAndTheMouseFeedTheirActions) {
  ScopedLogCapture log;
  // Good and bad entries are mixed so that a bad one must be reported without spoiling its
  // neighbours: W and S work beside the Q with a broken scale, and mouse X works beside mouse Z.
  ASSERT_TRUE(Load(R"({"name": "X"})", R"(, "inputBindings": {
      "MovementForward": [{"key": "W"}, {"key": "S", "scale": -1}, {"key": "Q", "scale": "big"}],
      "LookHorizontal": [{"mouse": "X", "scale": 0.5}, {"mouse": "Z"}],
      "Interaction": ["E"], "Jump": ["Space"], "Pause": "Escape"})"));
  // The capture has to be open before this call, because reading the bindings is what logs the
  // errors checked next.
  InputManager& input = InputManager::Get();  // reads the bindings
  EXPECT_TRUE(log->Contains(LogLevel::Error, "inputBindings.MovementForward has the scale \"big\", which is no number"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "inputBindings.LookHorizontal has the binding {\"mouse\":\"Z\"}, which names no key"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "inputBindings names Jump, which is not an input action"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "inputBindings.Pause must be a list of bindings"));

  std::vector<std::string> seen;
  input.OnPressed("Interaction", [&] { seen.push_back("interact"); });
  input.SetKey(KeyCode::W, true);
  input.SetKey(KeyCode::E, true);
  input.SetKey(KeyCode::E, false);  // a tap between two frames
  input.AddMouseDelta({4, 1});
  Engine().Step();
  EXPECT_FLOAT_EQ(input.GetAxis("MovementForward"), 1);
  // The horizontal mouse movement of 4 times the scale 0.5 gives 2. MouseDelta reports the
  // movement without the scale.
  EXPECT_FLOAT_EQ(input.GetAxis("LookHorizontal"), 2);
  EXPECT_EQ(input.MouseDelta(), Vector2(4, 1));
  EXPECT_EQ(seen, std::vector<std::string>{"interact"});
  // After a tap between frames the key reads as gone down and gone up in the same frame, but not
  // as held.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  input.SetKey(KeyCode::S, true);
  Engine().Step();
  // W and S are both held and cancel out: 1 from W plus -1 from S.
  EXPECT_FLOAT_EQ(input.GetAxis("MovementForward"), 0);
  // No mouse movement came in since the last step, so the axis falls back to 0.
  EXPECT_FLOAT_EQ(input.GetAxis("LookHorizontal"), 0);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
}

// Touch controls on a 1920 x 1080 canvas: a button, a stick at the bottom left and a look area on the right.
const char* kTouch = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
  {"name": "Crouch", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, -400], "sizeDelta": [100, 100]}},
     {"type": "Image"}, {"type": "TouchButton", "fields": {"action": "Crouch"}}]},
  {"name": "Stick", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400]}},
     {"type": "Image"},
     {"type": "TouchStick", "fields": {"horizontalAction": "MovementSide", "verticalAction": "MovementForward",
                                       "radius": 100, "handle": {"$ref": "Canvas/Stick/Handle"}}}]},
  {"name": "Handle", "parent": "Canvas/Stick", "components": [{"type": "RectTransform"}]},
  {"name": "Look", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"type": "Image"},
     {"type": "TouchLookArea", "fields": {"horizontalAction": "LookHorizontal", "verticalAction": "LookVertical",
                                          "sensitivity": 0.01}}]})";

class TouchControls : public ui_testing::UiTest {
public:
  // The canvas centre is (960, 540), so the button, 100 wide and placed 400 below it, covers x 910
  // to 1010 and y 90 to 190. The stick fills the square from (0, 0) to (400, 400), and the look
  // area starts at x 960. The point (500, 500) hits none of them.
  void SetUp() override { ASSERT_TRUE(Load(kTouch)); }
  ui::EventSystem& Events() { return ui::EventSystem::Get(); }
  InputManager& Manager() { return InputManager::Get(); }
};

TEST_F(TouchControls, AButtonHoldsItsActionWhilePressed) {
  std::vector<std::string> seen;
  Manager().OnPressed("Crouch", [&] { seen.push_back("down"); });
  Manager().OnReleased("Crouch", [&] { seen.push_back("up"); });
  Events().PointerDown({930, 140});
  Engine().Step();
  EXPECT_TRUE(Manager().GetButton("Crouch"));
  // The point lies outside the button; the release still counts because the button took the press.
  Events().PointerUp({500, 500});  // released anywhere
  Engine().Step();
  EXPECT_FALSE(Manager().GetButton("Crouch"));
  // Down and up happen without a step in between, so the next step reports both, which gives the
  // second "down", "up" pair.
  ASSERT_EQ(Events().Click(Find("Canvas/Crouch")), ui::ClickResult::Ok);  // a click is a tap
  Engine().Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(TouchControls, AButtonRaisesButtonDownOnlyForAPressThatLands) {
  TouchButton& button = *Find("Canvas/Crouch").GetComponent<TouchButton>();
  std::vector<std::string> seen;
  std::string step = "press";
  // Captures step by reference, so an entry shows which phase was running when the event fired. No
  // engine step runs in this test: the event comes straight from the pointer call.
  button.buttonDown.Subscribe([&] { seen.push_back(step); });
  Events().PointerDown({930, 140});
  step = "release";
  Events().PointerUp({930, 140});
  step = "press elsewhere";
  Events().PointerDown({500, 500});
  Events().PointerUp({500, 500});
  step = "not interactable";
  // With the button not interactable, the same point that worked before must raise nothing.
  button.SetInteractable(false);
  Events().PointerDown({930, 140});
  Events().PointerUp({930, 140});
  step = "click without an action";  // a button without an action still goes down
  button.SetInteractable(true);
  button.SetAction("");
  ASSERT_EQ(Events().Click(Find("Canvas/Crouch")), ui::ClickResult::Ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "click without an action"}));
}

// The pointer is never released. Disabling lets go of the action, and enabling again must not pick
// the old press up, or the change of action would leave Drop held with no finger event to start
// it.
TEST_F(TouchControls, ADisabledButtonHoldsNothingWhenItsActionChanges) {
  Events().PointerDown({930, 140});
  TouchButton& button = *Find("Canvas/Crouch").GetComponent<TouchButton>();
  button.SetEnabled(false);
  button.SetEnabled(true);
  button.SetAction("Drop");
  Engine().Step();
  EXPECT_FALSE(Manager().GetButton("Crouch"));
  EXPECT_FALSE(Manager().GetButton("Drop"));
}

TEST_F(TouchControls, TheStickFeedsTheMovementAxes) {
  // The stick's centre is (200, 200).
  Events().PointerDown({250, 200});
  Engine().Step();
  // The pointer is 50 right of the centre and the radius is 100, so the value is 50 / 100 = 0.5.
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementSide"), 0.5f);
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 0);
  // The offset (0, 400) divided by the radius would be 4; it is cut to length 1, giving (0, 1).
  Events().PointerMove({200, 600}, 0);  // far out: the value stays one long
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementSide"), 0);
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 1);
  // The handle stops at the radius, 100 above its rest position, and does not follow the pointer
  // to 400.
  EXPECT_EQ(Get<ui::RectTransform>("Canvas/Stick/Handle").AnchoredPosition(), Vector2(0, 100));
  Find("Canvas/Stick").GetComponent<TouchStick>()->SetEnabled(false);  // disabling lets go
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementForward"), 0);
  // Ends the old gesture, so the press further down starts a new one.
  Events().PointerUp({200, 600});

  // A group on a parent object blocks the controls below it.
  Find("Canvas").AddComponent<ui::CanvasGroup>().SetInteractable(false);
  // Enabled again so that the canvas group is the only thing left that can keep the axis at 0.
  Find("Canvas/Stick").GetComponent<TouchStick>()->SetEnabled(true);
  Events().PointerDown({250, 200});
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("MovementSide"), 0);
}

TEST_F(TouchControls, TheLookAreaFeedsDragsForOneFrame) {
  // Press and move carry the same pointer id, 3, which makes them one drag.
  Events().PointerDown({1500, 500}, 3);
  Events().PointerMove({1550, 480}, 3);
  Engine().Step();
  // The drag of (50, -20) times the sensitivity 0.01 gives (0.5, -0.2).
  EXPECT_FLOAT_EQ(Manager().GetAxis("LookHorizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Manager().GetAxis("LookVertical"), -0.2f);
  // The pointer is still down but has not moved since, so nothing is left to report.
  Engine().Step();
  EXPECT_FLOAT_EQ(Manager().GetAxis("LookHorizontal"), 0);
}

}  // namespace
}  // namespace engine::input
