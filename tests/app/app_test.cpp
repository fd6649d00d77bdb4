// The grimfield executable with input scripts: exit codes and the lines it logs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A menu with a button that locks the panel holding a second button, and a hidden button.
const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
  {"name": "Lock", "parent": "Canvas", "components": [{"type": "Image"}, {"type": "Button", "fields": {
     "onClick": [{"target": {"$ref": "Canvas/Panel"}, "method": "SetInteractable", "argument": false}]}}]},
  {"name": "Panel", "parent": "Canvas", "components": [{"type": "CanvasGroup"}]},
  {"name": "Go", "parent": "Canvas/Panel", "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Hidden", "parent": "Canvas", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// Runs a shell command; returns its exit code (-1 when it did not exit) and its output.
int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  output.clear();
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Executable : public ::testing::Test {
protected:
  void SetUp() override {
    content_.Write("project.json", R"({"scenes": ["Scenes/Menu"], "inputActions": ["Interaction", "Pause"]})");
    content_.Write("Scenes/Menu.json", kMenu);
  }

  // Runs grimfield with the script and extra options; returns the exit code, output in `output`.
  int Run(const std::string& script, const std::string& options = "") {
    content_.Write("script.txt", script);
    return RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + content_.Path() + " --data " + data_.Path() +
                          "/data --script " + content_.Path() + "/script.txt " + options,
                      output);
  }

  std::size_t Count(const std::string& text) const {
    std::size_t n = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
  }

  testing_support::TempDir content_, data_;
  std::string output;
};

TEST_F(Executable, AScriptClicksAndQuits) {
  EXPECT_EQ(Run("wait-scene Scenes/Menu 10\nclick Canvas/Panel/Go\nafter 3\nquit\n"), 0) << output;
  EXPECT_NE(output.find("Stopped after 4 frames"), std::string::npos) << output;
}

TEST_F(Executable, AClickTheScriptCouldNotMakeExitsWithCode3) {
  struct Case {
    const char* script;
    const char* line;
  };
  const Case cases[] = {
      {"click Canvas/Lock\nclick Canvas/Panel/Go\nquit\n",
       "Script error at {script}:2: click Canvas/Panel/Go: the widget is not interactable"},
      {"after 2\nclick Canvas/Hidden\nquit\n", "Script error at {script}:2: click Canvas/Hidden: the object is inactive"},
      {"wait-scene Scenes/Game 5\nquit\n", "Script error at {script}:1: wait-scene Scenes/Game timed out after 5 frames"},
      {"press Jump\n", "Script error at {script}:1: 'Jump' is not an input action of the project"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), 3) << output;
    std::string line = c.line;
    line.replace(line.find("{script}"), 8, content_.Path() + "/script.txt");
    EXPECT_EQ(Count(line), 1u) << output;
    EXPECT_EQ(Count("Script error"), 1u) << output;
  }
}

// Exit code 2: options the run cannot start with, a data folder that cannot be
// created among them.
TEST_F(Executable, BadOptionsAndADataFolderThatCannotBeMadeExitWithCode2) {
  data_.Write("file", "not a folder");
  const std::string exe = std::string(GRIMFIELD_EXECUTABLE) + " --content " + content_.Path();
  struct Case {
    std::string command;
    std::string line;
  };
  const Case cases[] = {
      {std::string(GRIMFIELD_EXECUTABLE) + " --data " + data_.Path(), "--content is required"},
      {exe + " --data " + data_.Path() + " --frames many", "--frames needs a count of frames"},
      {exe + " --data " + data_.Path() + "/file/data", "Cannot create the data folder " + data_.Path() + "/file/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RunCommand(c.command, output), 2) << output;
    EXPECT_EQ(Count(c.line), 1u) << output;
  }
}

TEST_F(Executable, WithoutAFrameCountTheRunEnds600FramesAfterTheLastLine) {
  // The script starts at frame 1, so its last line runs at frame 6.
  EXPECT_EQ(Run("after 5\npress Pause\n"), 0) << output;
  EXPECT_NE(output.find("Stopped after 606 frames"), std::string::npos) << output;
  EXPECT_EQ(Run("after 50\nquit\n", "--frames 10"), 0) << output;
  EXPECT_NE(output.find("Stopped after 10 frames"), std::string::npos) << output;
}

}  // namespace

namespace {

// The shipped content's scripted plays: each runs from the boot scene with a
// fresh data folder and ends normally, having reached what it checks for.
TEST(ShippedContent, TheScriptedPlaysEndNormally) {
  struct Case {
    const char* script;
    const char* line;  // a line the run logs
  };
  const Case cases[] = {
      {"new-game", "Analytics: Farm_state=Start"},  // boot, menu, a new game into the farm
      {"crate-push", "Analytics: Farm_state=Start"},  // into the farm, walking into the crate until a collision sounds
  };
  std::string root = GRIMFIELD_SOURCE_DIR;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    testing_support::TempDir data;
    std::string output;
    int code = RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + root + "/content --data " + data.Path() +
                              " --script " + root + "/content/scripts/" + c.script,
                          output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    EXPECT_EQ(output.find("Script error"), std::string::npos) << output;
  }
}

}  // namespace
