// The grimfield executable with input scripts: exit codes and the lines it logs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/serialization/save_file_format.h"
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

TEST_F(Executable, AnUnreadableOrTooLongScriptExitsWithCode3) {
  EXPECT_EQ(Run("after 9223372036854775807\nquit\n"), 3) << output;
  EXPECT_EQ(Count("Script error at " + content_.Path() +
                  "/script.txt:1: the wait must be at most 2147483647 frames, not '9223372036854775807'"),
            1u)
      << output;
  // A folder named as the script.
  std::string folder = content_.Path() + "/Scenes";
  EXPECT_EQ(RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + content_.Path() + " --data " + data_.Path() +
                           "/data --script " + folder,
                       output),
            3)
      << output;
  EXPECT_EQ(Count("Script error at " + folder + ": the script cannot be read (a folder)"), 1u) << output;
  EXPECT_EQ(Count("[Error]"), 1u) << output;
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

using Json = nlohmann::ordered_json;

// Edits one JSON file of a content folder in place.
void EditJson(const std::string& root, const std::string& file, const std::function<void(Json&)>& edit) {
  const std::string path = root + "/" + file;
  std::ifstream in(path);
  Json json = Json::parse(in);
  in.close();
  edit(json);
  std::ofstream(path) << json.dump(1);
}

std::string Nested(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

// Writes raw text in place of a JSON value: the file's other members stay as they are.
void EditText(const std::string& root, const std::string& file, const std::function<void(Json&)>& mark,
              const std::string& text) {
  EditJson(root, file, mark);
  const std::string path = root + "/" + file;
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  content.replace(content.find("\"@@\""), 4, text);
  std::ofstream(path) << content;
}

struct BadShippedContent {
  const char* name;
  std::function<void(const std::string& root)> change;
  const char* error;  // the one error line names the file, the object (where there is one) and the field
};

const char* const kLow = "assets/Settings/Difficulty/Low.json";

// The shipped content with one fault, run with the new-game script: one error line, exit code 1.
TEST(ShippedContent, EachFaultGivesOneErrorLineAndExitCode1) {
  const BadShippedContent cases[] = {
      // A failing asset that DifficultyData loads after others.
      {"BadFieldInALoadedAsset", [](const std::string& root) { EditJson(root, kLow, [](Json& j) { j["fields"]["_lifes"] = "x"; }); },
       "assets/Settings/Difficulty/Low.json: field '_lifes': expected an integer, got a string"},
      {"MissingAsset", [](const std::string& root) { std::filesystem::remove(root + "/" + kLow); },
       "assets/Settings/DifficultyData.json: field '_low': dangling asset reference Settings/Difficulty/Low"},
      {"FolderInPlaceOfAnAsset",
       [](const std::string& root) {
         std::filesystem::remove(root + "/" + kLow);
         std::filesystem::create_directory(root + "/" + kLow);
       },
       "assets/Settings/DifficultyData.json: field '_low': dangling asset reference Settings/Difficulty/Low"},
      {"EmptyAsset", [](const std::string& root) { std::ofstream(root + "/" + kLow).flush(); },
       "assets/Settings/Difficulty/Low.json: invalid JSON"},
      {"ReferenceWithoutRef",
       [](const std::string& root) {
         EditJson(root, "Scenes/Menu.json", [](Json& j) { j["objects"][0]["components"][1]["fields"]["installers"][0] = Json::object(); });
       },
       "Scenes/Menu.json: object 'Installers', field 'installers[0]': expected {\"$ref\": \"object path\"}"},
      {"ReferenceWithAMisspeltRef",
       [](const std::string& root) {
         EditJson(root, "Scenes/Menu.json",
                  [](Json& j) { j["objects"][0]["components"][1]["fields"]["installers"][0] = {{"$reff", "Installers"}}; });
       },
       "Scenes/Menu.json: object 'Installers', field 'installers[0]': expected {\"$ref\": \"object path\"}"},
      {"NestedTooDeep",
       [](const std::string& root) { EditText(root, kLow, [](Json& j) { j["fields"]["_lifes"] = "@@"; }, Nested(300)); },
       "assets/Settings/Difficulty/Low.json: field '_lifes': nested deeper than 256 levels"},
      {"LayerNestedTooDeep",
       [](const std::string& root) {
         EditText(root, "Scenes/Menu.json", [](Json& j) { j["objects"][2]["layer"] = "@@"; }, Nested(300));
       },
       "Scenes/Menu.json: object 'Canvas', field 'layer': nested deeper than 256 levels"},
      {"ContextObjectWithoutComponents",
       [](const std::string& root) { EditJson(root, "Scenes/Farm.json", [](Json& j) { j["objects"][0]["components"] = Json::array(); }); },
       "Scenes/Farm.json: object 'LevelStarter', field 'components[0]': Unable to resolve Player"},
      {"IntegerTooLarge",
       [](const std::string& root) { EditJson(root, kLow, [](Json& j) { j["fields"]["_lifes"] = 4294967299ULL; }); },
       "assets/Settings/Difficulty/Low.json: field '_lifes': expected an integer from -2147483648 to 2147483647, got 4294967299"},
      {"LayerThatWouldWrapToZero",
       [](const std::string& root) { EditJson(root, "Scenes/Menu.json", [](Json& j) { j["objects"][2]["layer"] = 4294967296ULL; }); },
       "Scenes/Menu.json: object 'Canvas', field 'layer': unknown layer 4294967296"},
      {"FieldStartingWithDollar",
       [](const std::string& root) {
         EditJson(root, kLow, [](Json& j) {
           j["fields"].erase("_lifes");
           j["fields"]["$lifes"] = 3;
         });
       },
       "assets/Settings/Difficulty/Low.json: field '$lifes': unknown field"},
      {"FieldsWrittenAsAReference",
       [](const std::string& root) {
         EditJson(root, "Scenes/Menu.json", [](Json& j) { j["objects"][0]["components"][0]["fields"] = {{"$ref", "Nope"}}; });
       },
       "Scenes/Menu.json: object 'Installers', field '$ref': unknown field"},
      {"EmptyRotation",
       [](const std::string& root) { EditJson(root, "Scenes/Menu.json", [](Json& j) { j["objects"][1]["rotation"] = Json::object(); }); },
       "Scenes/Menu.json: object 'Menu', field 'rotation': expected {x, y, z, w}, got no x"},
      {"PositionWithTwoNumbers",
       [](const std::string& root) { EditJson(root, "Scenes/Menu.json", [](Json& j) { j["objects"][1]["position"] = {1, 2}; }); },
       "Scenes/Menu.json: object 'Menu', field 'position': expected 3 numbers, got an array"},
  };
  const std::string source = std::string(GRIMFIELD_SOURCE_DIR) + "/content";
  for (const BadShippedContent& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir content, data;
    std::filesystem::copy(source, content.Path(), std::filesystem::copy_options::recursive);
    c.change(content.Path());
    std::string output;
    int code = RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + content.Path() + " --data " + data.Path() +
                              " --script " + content.Path() + "/scripts/new-game",
                          output);
    EXPECT_EQ(code, 1) << output;
    std::size_t errors = 0;
    for (std::size_t at = output.find("[Error]"); at != std::string::npos; at = output.find("[Error]", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << output;
    EXPECT_NE(output.find(c.error), std::string::npos) << output;
  }
}

// The shipped content's scripted plays, every script of content/scripts: each
// runs from the boot scene with a fresh data folder and ends normally, having
// reached what it checks for and logged its lines in order.
TEST(ShippedContent, TheScriptedPlaysEndNormally) {
  // Lines a run logs, by script.
  const std::map<std::string, std::vector<std::string>> lines = {
      // boot and login without the SDK, the menu's intro, the Play page, a new game into the farm
      {"new-game",
       {"登录", "登录成功,进入游戏...", "提交游戏中角色数据：", "DisableIntro", "Move to Play", "Analytics: Farm_state=Start"}},
      {"crate-push", {"Analytics: Farm_state=Start"}},  // into the farm, walking into the crate until a collision sounds
      {"crate-burst", {"Analytics: Farm_state=Start"}},  // into the farm until the falling crate's burst plays
      // the farm's yard: the ceiling refuses the stand-up, the ladder, the lever
      {"walk-farm", {"Player blocked by Ceiling", "ClimbingData, CLIMB", "Interact"}},
      // the farm's shed: its two-side door opened, its one-shot cellar door used
      {"doors-walk", {"Analytics: Farm_state=Start", "Interact"}},
      // a long pause, then the radio call armed at the farm's start, until its model shows
      {"pause-radio", {"Analytics: Farm_state=Start"}},
      // the farm's barrel: used, hidden in until its inside view, left with Back
      {"hide-barrel", {"Interact", "Back"}},
      // caught in the farm with lives left: the pose cut-scene, then the abduction scene
      {"caught", {"CatchPlayer IsAbducted: True, Lifes: 2"}},
      // the farm's path: the placed key taken and put into the storage point, then the cut-scene
      // trigger: the antagonist is switched off for the cut-scene and wakes at its end
      {"items-farm", {"Interact", "Interact", "Antagonist Disabled", "Enter LookAround"}},
      // the pause page, the settings page and back, then the confirmed way to the menu
      {"pause-exit", {"Move to Pause", "Move to Settings", "Move to Pause"}},
      // the farm's wall hole: the placed remote controller applied to it, the ride driven to the finish
      {"toy-car", {"Analytics: toy_car=Start", "Analytics: toy_car=Finish"}},
      // the hints page: a link to the first main-game hint, its locked part unlocked by the video, back
      {"hints", {"Move to Hints", "Get hint reward", "Move to Game"}},
  };
  std::string root = GRIMFIELD_SOURCE_DIR;
  std::vector<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/content/scripts"))
    if (entry.is_regular_file()) scripts.push_back(entry.path().filename().string());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    testing_support::TempDir data;
    std::string output;
    int code = RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + root + "/content --data " + data.Path() +
                              " --script " + root + "/content/scripts/" + script,
                          output);
    EXPECT_EQ(code, 0) << output;
    auto expected = lines.find(script);
    if (expected != lines.end()) {
      // In the order listed, each after the one before.
      std::size_t from = 0;
      for (const std::string& line : expected->second) {
        const std::size_t at = output.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        if (at != std::string::npos) from = at + line.size();
      }
    }
    EXPECT_EQ(output.find("Script error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("Cannot get music"), std::string::npos) << output;  // every scene has its theme
    // The unlocked part is written at once.
    if (script == "hints") {
      EXPECT_TRUE(std::filesystem::exists(data.Path() + "/Hints/Hints.gd"));
    }
  }
}

// The scripted new game on Low is one of the two free starts of a data folder.
TEST(ShippedContent, TheNewGameScriptUsesAFreeStart) {
  std::string root = GRIMFIELD_SOURCE_DIR;
  testing_support::TempDir data;
  std::string output;
  int code = RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + root + "/content --data " + data.Path() +
                            " --script " + root + "/content/scripts/new-game",
                        output);
  ASSERT_EQ(code, 0) << output;
  std::ifstream in(data.Path() + "/prefs.json");
  const Json prefs = Json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object()) << output;
  EXPECT_EQ(prefs["OyraStartGameLow"]["int"], 1) << prefs.dump();
}

// The scripted game over on Hard (one life, one extra life): the run's files are
// kept for the extra life, with only the run record rewritten at the catch.
TEST(ShippedContent, TheGameOverScriptKeepsTheRunForTheExtraLife) {
  std::string root = GRIMFIELD_SOURCE_DIR;
  testing_support::TempDir data;
  std::string output;
  int code = RunCommand(std::string(GRIMFIELD_EXECUTABLE) + " --content " + root + "/content --data " + data.Path() +
                            " --script " + root + "/content/scripts/game-over",
                        output);
  ASSERT_EQ(code, 0) << output;
  EXPECT_EQ(output.find("Script error"), std::string::npos) << output;
  EXPECT_NE(output.find("CatchPlayer IsAbducted: True, Lifes: 0"), std::string::npos) << output;
  auto saved = [&](const std::string& key) {
    std::ifstream in(data.Path() + "/GameProgress/" + key + ".gd", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view text;
    std::string error;
    return game::DecodeSaveFile(bytes, text, error) ? std::string(text) : "(missing or damaged)";
  };
  // As the farm's fresh snapshot wrote them.
  EXPECT_EQ(saved("Satables"), R"({"Data":[]})");
  // The new game's placement: the key lies free on the farm's path.
  EXPECT_NE(saved("Items").find(R"({"Position":{"x":1.761,"y":0.1,"z":-1.761},"Rotation":{"x":0,"y":0.38268346,"z":0,"w":0.9238795},)"
                                R"("Scene":"Scenes/Farm","Id":"Key","StorageId":"","Path":"Items/Key"})"),
            std::string::npos)
      << saved("Items");
  EXPECT_EQ(saved("Transportables"), R"({"Data":[]})");
  EXPECT_EQ(saved("GameTime"), R"({"Data":0})");
  EXPECT_NE(saved("SceneStates").find(R"({"Data":)"), std::string::npos);
  // Rewritten at the catch: no life left, none added yet, on Hard in the farm.
  EXPECT_NE(saved("GameState").find(R"({"Data":{"Lifes":0,"AdditionalLifes":0,)"), std::string::npos) << saved("GameState");
  EXPECT_NE(saved("GameState").find(R"("Scene":"Scenes/Farm","Difficulty":3)"), std::string::npos) << saved("GameState");
}

}  // namespace
