// The content loader on any bytes in place of one file of the game's content:
// the input's first line names the file (a line that names none picks one by
// its bytes), the rest is the file's new text. Two passes:
//  1. The loader alone, no game code running: the project settings, then every
//     file (scenes' objects, assets in key order, templates instantiated, the
//     project context). It logs nothing, and each refusal is a one-line
//     content error naming a file.
//  2. The game: every build scene started in turn, each run for a few frames
//     (faults in the game code that content drives show here). A start that
//     fails is reported by exactly one line, and the run goes no further; a
//     start that succeeds reports no failure.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/content_error.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerScene = 3;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the game's content and the list of its JSON files, made once.
struct Content {
  testing_support::TempDir folder;
  std::vector<std::string> files;      // relative paths, sorted
  std::vector<std::string> originals;  // their texts
  Content() {
    const char* source = std::getenv("GRIMFIELD_SOURCE_DIR");
    const fs::path from = fs::path(source && *source ? source : GRIMFIELD_SOURCE_DIR) / "content";
    fs::copy(from, folder.Path(), fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(fs::relative(entry.path(), folder.Path()).generic_string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) originals.push_back(ReadFile(fs::path(folder.Path()) / file));
  }
  void Write(std::size_t index, std::string_view text) const {
    std::ofstream(fs::path(folder.Path()) / files[index], std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
};

const Content& TheContent() {
  static const Content content;
  return content;
}

// Refusals are one line that starts with the content file at fault.
void CheckContentError(const std::string& message) {
  FUZZ_CHECK(!message.empty() && message.find('\n') == std::string::npos, "a content error is one line");
  const std::size_t colon = message.find(": ");
  FUZZ_CHECK(colon != std::string::npos && colon >= 5 && message.compare(colon - 5, 5, ".json") == 0,
             "a content error names its file: " + message);
}

std::string ErrorLines(const engine::CaptureLogSink& log) {
  std::string lines;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) lines += "\n  " + line.text;
  return lines;
}

// Pass 1. False when the project settings themselves are refused.
bool LoadEveryFile(const Content& content, const std::string& dataFolder) {
  engine::ScopedLogCapture log;
  std::unique_ptr<engine::Engine> engine;
  try {
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{content.folder.Path(), dataFolder});
  } catch (const engine::ContentError& e) {
    CheckContentError(e.what());
    return false;
  }
  engine::RegisterEngineTypes(engine->Types());
  game::RegisterGameTypes(engine->Types());
  engine::World& world = engine->GetWorld();
  engine::ContentDatabase& database = engine->Content();
  engine::Scene& scratch = world.CreateScene("Fuzz/Scratch", -1);
  {
    engine::World::AwakeScope asleep(world);
    for (const std::string& file : content.files) {
      const std::string stem = file.substr(0, file.size() - 5);
      try {
        if (file.rfind("Scenes/", 0) == 0) {
          engine::Scene& scene = world.CreateScene(stem, engine->Project().SceneIndex(stem));
          database.LoadSceneObjects(scene);
        } else if (file.rfind("assets/", 0) == 0) {
          database.LoadAsset(stem.substr(7));
        } else if (file.rfind("templates/", 0) == 0) {
          database.CreateFromTemplate(database.LoadTemplate(stem.substr(10)), scratch, nullptr);
        } else if (file != "project.json") {
          database.LoadObjectsFile(scratch, file);
        }
      } catch (const engine::ContentError& e) {
        CheckContentError(e.what());
      }
    }
  }
  engine.reset();
  FUZZ_CHECK(log->Count(engine::LogLevel::Error) == 0, "the loader logs nothing:" + ErrorLines(*log));
  return true;
}

int Aborts(const engine::CaptureLogSink& log) {
  int n = 0;
  for (const engine::LogLine& line : log.Lines())
    n += line.level == engine::LogLevel::Error && line.text.rfind("The start of scene ", 0) == 0;
  return n;
}

// Pass 2, as the executable runs: it stops at the first failed scene start.
void RunTheGame(const Content& content, const std::string& dataFolder) {
  engine::ScopedLogCapture log;
  engine::Engine engine({content.folder.Path(), dataFolder});
  engine::RegisterEngineTypes(engine.Types());
  game::RegisterGameTypes(engine.Types());
  for (const std::string& scene : engine.Project().Scenes()) {
    if (!engine.Scenes().LoadScene(scene)) break;
    for (int frame = 0; frame < kFramesPerScene && !engine.HadFatalError(); ++frame) engine.Step();
    if (engine.HadFatalError()) break;
  }
  FUZZ_CHECK(Aborts(*log) == (engine.HadFatalError() ? 1 : 0),
             "a failed start is reported once, a good one not:" + ErrorLines(*log));
}

}  // namespace

GRIMFIELD_FUZZ_TARGET(content) {
  const Content& content = TheContent();
  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t newline = std::min(input.find('\n'), input.size());
  const std::string_view name = input.substr(0, newline);
  const std::string_view text = input.substr(std::min(newline + 1, input.size()));
  std::size_t target = std::find(content.files.begin(), content.files.end(), name) - content.files.begin();
  if (target == content.files.size()) {
    std::size_t sum = 0;  // the same pick with any standard library
    for (char c : name) sum = sum * 31 + static_cast<unsigned char>(c);
    target = sum % content.files.size();
  }
  content.Write(target, text);

  testing_support::TempDir dataFolder;
  if (LoadEveryFile(content, dataFolder.Path())) RunTheGame(content, dataFolder.Path());
  content.Write(target, content.originals[target]);
}
