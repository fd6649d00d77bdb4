// grimfield --content DIR --data DIR [--script FILE] [--frames N]
// Runs the game headless from build scene 0, for N frames, or until the game
// quits; with an input script and no frame count, until the script's quit or
// 600 frames after its last line. Exit codes: 0 normal end, 1 a content error
// or an aborted scene start, 2 bad options (a data folder that cannot be created
// included), 3 a script error (a bad script, a click the player could not make,
// a wait that timed out).
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/input/script_player.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_error.h"
#include "game/composition/application_start.h"
#include "game/composition/register_game_types.h"

namespace {

constexpr int kExitContent = 1, kExitUsage = 2, kExitScript = 3;
constexpr long kFramesAfterScript = 600;

struct Options {
  std::string content;
  std::string data;
  std::string script;
  std::optional<long> frames;
};

int Usage(const std::string& problem) {
  engine::Log::Error("{0}", problem);
  std::fprintf(stderr, "usage: grimfield --content DIR --data DIR [--script FILE] [--frames N]\n");
  return kExitUsage;
}

std::optional<std::string> Parse(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--content" || arg == "--data" || arg == "--script" || arg == "--frames") {
      v = value();
      if (!v) return std::string(arg) + " needs a value";
    } else {
      return "unknown option " + std::string(arg);
    }
    if (arg == "--content") out.content = *v;
    if (arg == "--data") out.data = *v;
    if (arg == "--script") out.script = *v;
    if (arg == "--frames") {
      long n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || end != v->data() + v->size() || n < 0) return "--frames needs a count of frames";
      out.frames = n;
    }
  }
  if (out.content.empty()) return std::string("--content is required");
  if (out.data.empty()) return std::string("--data is required");
  return std::nullopt;
}

int Run(const Options& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.data, ec);
  if (ec) {
    engine::Log::Error("Cannot create the data folder {0}: {1}", options.data, ec.message());
    return kExitUsage;
  }
  engine::Engine engine({options.content, options.data});
  engine::RegisterEngineTypes(engine.Types());
  game::RegisterGameTypes(engine.Types());
  engine::input::ScriptPlayer* script = nullptr;
  if (!options.script.empty()) {
    try {
      auto parsed = engine::input::InputScript::Load(options.script, engine.Project().InputActions());
      script = &engine.System<engine::input::InputManager>().PlayScript(std::move(parsed));
    } catch (const engine::input::InputScriptError& e) {
      engine::Log::Error("Script error at {0}", e.what());
      return kExitScript;
    }
  }
  game::HandleApplicationStart(engine.Scenes());
  if (!engine.Boot()) return kExitContent;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (engine.QuitRequested()) break;
    // With a script and no frame count the run ends some frames after its last line.
    if (script && !options.frames && script->Finished() &&
        engine.GetClock().frameCount >= script->FinishedFrame() + kFramesAfterScript)
      break;
    engine.Step();
    if (engine.HadFatalError()) return kExitContent;
    if (script && script->Failed()) return kExitScript;
  }
  engine::Log::Info("Stopped after {0} frames", engine.GetClock().frameCount);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto problem = Parse(argc, argv, options)) return Usage(*problem);
  try {
    return Run(options);
  } catch (const engine::ContentError& e) {
    engine::Log::Error("{0}", e.what());
    return kExitContent;
  } catch (const std::exception& e) {
    engine::Log::Error("Fatal: {0}", e.what());
    return kExitContent;
  }
}
