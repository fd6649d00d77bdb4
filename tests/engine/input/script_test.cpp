// Input scripts: parsing, and the player run at the input step of each frame.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_script.h"
#include "engine/input/script_player.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::input {
namespace {

// Parse checks action names against this list, so the parser tests need no engine or project. Jump
// is left out, which makes it the unknown action below.
const std::vector<std::string> kActions{"Interaction", "MovementForward"};

// The text mixes in what a hand-written file may hold: a comment, a blank line, a Windows line
// ending, leading spaces, an object path with a space and a last line without a newline.
TEST(InputScriptParse, ReadsEveryCommand) {
  InputScript s = InputScript::Parse(
      "# a comment\n"
      "after 3\n"
      "\n"
      "wait-scene Scenes/Menu 120\r\n"
      "  wait-object Canvas/Main Page/Play 60\n"
      "press Interaction\n"
      "release Interaction\n"
      "axis MovementForward -0.5\n"
      "click Canvas/Main Page/Play\n"
      "quit",
      "t.txt", kActions);
  using K = ScriptCommand::Kind;
  const auto& c = s.Commands();
  // Ten lines give eight commands, since the comment and the blank line produce none.
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].kind, K::After);
  EXPECT_EQ(c[0].frames, 3);
  // Line numbers start at 1 and count the skipped lines too, so that error messages point at the
  // right place in the file.
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, K::WaitScene);
  EXPECT_EQ(c[1].argument, "Scenes/Menu");
  EXPECT_EQ(c[1].frames, 120);
  // The last word is the timeout and what stands before it is the path, which is how a path may
  // contain spaces.
  EXPECT_EQ(c[2].argument, "Canvas/Main Page/Play");
  EXPECT_EQ(c[2].frames, 60);
  EXPECT_EQ(c[3].kind, K::Press);
  EXPECT_EQ(c[4].kind, K::Release);
  EXPECT_EQ(c[5].kind, K::Axis);
  EXPECT_FLOAT_EQ(c[5].value, -0.5f);
  EXPECT_EQ(c[6].argument, "Canvas/Main Page/Play");
  EXPECT_EQ(c[7].kind, K::Quit);
  EXPECT_EQ(c[7].line, 10);
}

TEST(InputScriptParse, RejectsBadLinesNamingFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Three limit cases give the same kind of message: 2147483648 is one above the 32-bit maximum,
  // 9223372036854775807 is the largest signed 64-bit value, and the 20-digit number does not fit
  // 64 bits at all. In "wait-scene 10" the only word could be the timeout, so the path is missing
  // and the usage text appears.
  const Case cases[] = {
      {"jump", "s.txt:2: unknown command 'jump'"},
      {"after", "s.txt:2: usage: after <frames>"},
      {"after -1", "s.txt:2: the wait must be a whole number of frames, not '-1'"},
      {"after 2 3", "s.txt:2: usage: after <frames>"},
      {"after 1.5", "s.txt:2: the wait must be a whole number of frames, not '1.5'"},
      {"after 9223372036854775807", "s.txt:2: the wait must be at most 2147483647 frames, not '9223372036854775807'"},
      {"after 99999999999999999999", "s.txt:2: the wait must be at most 2147483647 frames, not '99999999999999999999'"},
      {"wait-scene Scenes/Menu 2147483648",
       "s.txt:2: the timeout must be at most 2147483647 frames, not '2147483648'"},
      {"wait-scene 10", "s.txt:2: usage: wait-scene <path> <timeout-frames>"},
      {"wait-object Canvas/Play soon", "s.txt:2: the timeout must be a whole number of frames, not 'soon'"},
      {"press Jump", "s.txt:2: 'Jump' is not an input action of the project"},
      {"release", "s.txt:2: usage: release <action>"},
      {"axis MovementForward", "s.txt:2: usage: axis <action> <value>"},
      {"axis MovementForward nan", "s.txt:2: an axis value must be a number, not 'nan'"},
      {"click", "s.txt:2: usage: click <object path>"},
      {"quit now", "s.txt:2: usage: quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      InputScript::Parse(std::string("after 1\n") + c.line, "s.txt", kActions);
      // Reached only if Parse accepted the line.
      ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A file that cannot be read raises the same exception type as a bad line, so callers need one
  // handler for both.
  EXPECT_THROW(InputScript::Load("/nonexistent/script.txt", kActions), InputScriptError);
}

// The scene a script plays on: a button, an inactive button and an object shown later.
const char* kScene = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
  {"name": "Play", "parent": "Canvas", "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Hidden", "parent": "Canvas", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Later", "parent": "Canvas", "active": false})";

class ScriptPlayers : public ui_testing::UiTest {
public:
  void SetUp() override {
    ASSERT_TRUE(Load(kScene));
    // Both handlers write into the fixture's log, so the order of clicks and action events can be
    // compared in one list.
    Get<ui::Button>("Canvas/Play").onClick.AddListener([this] { Note("click"); });
    InputManager::Get().OnPressed("Interaction", [this] { Note("interact"); });
  }
  // Parses against the actions of the loaded project, unlike the parser tests, which bring their
  // own list.
  ScriptPlayer& Play(const std::string& text) {
    return InputManager::Get().PlayScript(InputScript::Parse(text, "play.txt", InputManager::Get().Actions()));
  }
  // Adds the frame number, so a check on the log covers the timing as well as the order.
  void Note(const std::string& what) { log.push_back(what + " " + std::to_string(Engine().GetClock().frameCount)); }
  std::vector<std::string> log;
};

TEST_F(ScriptPlayers, ClicksAButtonAndPressesAnAction) {
  ScriptPlayer& player = Play("press Interaction\nafter 2\nclick Canvas/Play\nrelease Interaction\naxis MovementForward 0.5\n");
  Engine().Step();
  EXPECT_FALSE(player.Finished());
  Engine().RunFrames(2);
  // The press runs in frame 1 and "after 2" holds the script until frame 1 + 2 = 3. The click, the
  // release and the axis command then all run in that one frame.
  EXPECT_EQ(log, (std::vector<std::string>{"interact 1", "click 3"}));
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.FinishedFrame(), 3);
  EXPECT_FALSE(InputManager::Get().GetButton("Interaction"));
  // The axis value stays in force after the script has finished; only an explicit release ended
  // the button.
  EXPECT_FLOAT_EQ(InputManager::Get().GetAxis("MovementForward"), 0.5f);
  EXPECT_FALSE(player.Failed());
  EXPECT_FALSE(Engine().QuitRequested());
}

// The second frame gives the press a chance to run; the empty log shows that quit ended the script
// for good.
TEST_F(ScriptPlayers, QuitEndsTheScript) {
  ScriptPlayer& player = Play("quit\npress Interaction");
  Engine().RunFrames(2);
  EXPECT_TRUE(player.QuitReached());
  EXPECT_TRUE(Engine().QuitRequested());
  EXPECT_TRUE(log.empty());
}

TEST_F(ScriptPlayers, AClickAPlayerCouldNotMakeIsAScriptError) {
  struct Case {
    const char* target;
    const char* error;
  };
  const Case cases[] = {
      {"Canvas/Hidden", "Script error at play.txt:2: click Canvas/Hidden: the object is inactive"},
      {"Canvas/Missing", "Script error at play.txt:2: click Canvas/Missing: no such object"},
      {"Canvas", "Script error at play.txt:2: click Canvas: the object takes no pointer clicks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Loads a new scene and registers the handlers again, so no case inherits the failed player of
    // the one before.
    SetUp();
    ScopedLogCapture capture;
    ScriptPlayer& player = Play(std::string("after 1\nclick ") + c.target + "\npress Interaction");
    Engine().RunFrames(4);
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.Error(), c.error);
    // More frames run after the failure, so this also shows that the error is logged once and not
    // again in later frames.
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, c.error));
    EXPECT_TRUE(log.empty());  // nothing runs after the failure
  }
}

TEST_F(ScriptPlayers, AWaitThatTimesOutIsAScriptError) {
  ScopedLogCapture capture;
  ScriptPlayer& player = Play("wait-object Canvas/Later 3\nclick Canvas/Play");
  // Frames 1 to 3 lie within the timeout: the wait began in frame 1 and fails only in frame 1 + 3
  // = 4.
  Engine().RunFrames(3);
  EXPECT_FALSE(player.Failed());
  Engine().Step();  // frame 4: three frames after the wait began at frame 1
  EXPECT_TRUE(player.Failed());
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Script error at play.txt:1: wait-object Canvas/Later timed out after 3 frames"));
  EXPECT_TRUE(log.empty());
}

// An object counts as there only when it is active: Canvas/Later exists from the start, yet the
// script waits through frames 1 and 2.
TEST_F(ScriptPlayers, WaitsEndWhenTheObjectOrSceneIsThere) {
  ScriptPlayer& player = Play("wait-object Canvas/Later 5\nclick Canvas/Play\nwait-scene Scenes/B 10\npress Interaction");
  Engine().RunFrames(2);
  Find("Canvas/Later").SetActive(true);
  Engine().Step();
  // The wait ends and the click follows within the same frame 3, without losing a frame between
  // commands.
  EXPECT_EQ(log, std::vector<std::string>{"click 3"});
  // Additive loading keeps the first scene, and the script's next wait looks for the new one by
  // its path.
  Engine().Scenes().LoadSceneAsync("Scenes/B", LoadSceneMode::Additive);
  ASSERT_TRUE(Engine().RunUntil([&] { return player.Finished(); }, 10));
  EXPECT_FALSE(player.Failed());
  // The load may take several frames, so the expected frame is taken from the player: the press is
  // the last command and runs in the frame in which the script finishes.
  EXPECT_EQ(log.back(), "interact " + std::to_string(player.FinishedFrame()));
}

}  // namespace
}  // namespace engine::input
