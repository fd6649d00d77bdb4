// The input-script parser on any text, then the player over an empty world.
// What must hold:
//  - a refused script gives one message "fuzz.txt:<line>: <problem>" naming a
//    line of the text;
//  - an accepted one holds only well-formed commands (frame counts >= 0, finite
//    axis values, known actions, a target where one is needed), and written
//    back as text it parses to the same commands;
//  - played for some frames, it fails at most once, with one error line.
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_script.h"
#include "engine/input/script_player.h"
#include "engine/runtime/engine.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::input::InputScript;
using engine::input::ScriptCommand;
using Kind = ScriptCommand::Kind;

const std::vector<std::string> kActions = {"Jump", "Move", "Interact"};
constexpr int kFrames = 30;

std::string Line(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::After: return "after " + std::to_string(c.frames);
    case Kind::WaitScene: return "wait-scene " + c.argument + " " + std::to_string(c.frames);
    case Kind::WaitObject: return "wait-object " + c.argument + " " + std::to_string(c.frames);
    case Kind::Press: return "press " + c.argument;
    case Kind::Release: return "release " + c.argument;
    case Kind::Axis: return "axis " + c.argument + " " + engine::FormatFloat(c.value);
    case Kind::Click: return "click " + c.argument;
    case Kind::Quit: return "quit";
  }
  return {};
}

bool Same(const ScriptCommand& a, const ScriptCommand& b) {
  return a.kind == b.kind && a.argument == b.argument && a.frames == b.frames && a.value == b.value;
}

void CheckCommand(const ScriptCommand& c, int lines) {
  FUZZ_CHECK(c.line >= 1 && c.line <= lines, "a command knows its line");
  FUZZ_CHECK(c.frames >= 0, "frame counts are never negative");
  FUZZ_CHECK(std::isfinite(c.value), "axis values are finite");
  const bool action = c.kind == Kind::Press || c.kind == Kind::Release || c.kind == Kind::Axis;
  if (action) FUZZ_CHECK(std::find(kActions.begin(), kActions.end(), c.argument) != kActions.end(), "actions are known");
  if (c.kind != Kind::After && c.kind != Kind::Quit) FUZZ_CHECK(!c.argument.empty(), "a command has its target");
}

// The content of an empty project with the script's actions.
const testing_support::TempDir& Content() {
  static const testing_support::TempDir content;
  static const bool written = [] {
    content.Write("project.json", R"({"scenes": [], "inputActions": ["Jump", "Move", "Interact"]})");
    return true;
  }();
  (void)written;
  return content;
}

}  // namespace

GRIMFIELD_FUZZ_TARGET(input_script) {
  const std::string_view text = fuzz::AsText(data, size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::optional<InputScript> script;
  try {
    script = InputScript::Parse(text, "fuzz.txt", kActions);
  } catch (const engine::input::InputScriptError& e) {
    const std::string_view what = e.what();
    FUZZ_CHECK(what.substr(0, 9) == "fuzz.txt:", "a script error names the file");
    int line = 0;
    auto [end, ec] = std::from_chars(what.data() + 9, what.data() + what.size(), line);
    FUZZ_CHECK(ec == std::errc() && line >= 1 && line <= lines, "a script error names a line of the script");
    FUZZ_CHECK(std::string_view(end, what.data() + what.size() - end).substr(0, 2) == ": ", "then the problem");
    return;
  }
  std::string written;
  for (const ScriptCommand& c : script->Commands()) {
    CheckCommand(c, lines);
    written += Line(c) + "\n";
  }
  const InputScript again = InputScript::Parse(written, "fuzz.txt", kActions);
  FUZZ_CHECK(again.Commands().size() == script->Commands().size(), "a written script has the same commands");
  for (std::size_t i = 0; i < again.Commands().size(); ++i)
    FUZZ_CHECK(Same(again.Commands()[i], script->Commands()[i]), "a written script reads back the same");

  testing_support::TempDir dataFolder;
  engine::ScopedLogCapture log;
  {
    engine::Engine engine({Content().Path(), dataFolder.Path()});
    engine::input::ScriptPlayer& player = engine.System<engine::input::InputManager>().PlayScript(std::move(*script));
    for (int frame = 0; frame < kFrames && !engine.QuitRequested() && !player.Failed(); ++frame) engine.Step();
    FUZZ_CHECK(log->Count(engine::LogLevel::Error) == (player.Failed() ? 1 : 0), "a script fails with one error line");
  }
}
