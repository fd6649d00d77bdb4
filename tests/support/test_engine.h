#pragma once
// An engine over a content folder written by the test.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// project.json with two build scenes and the game's layers and tags.
std::string DefaultProjectJson(const std::string& scenes = R"(["Scenes/A", "Scenes/B"])");

class TestEngine {
public:
  // Writes project.json (unless `files` writes one) and starts an engine over it.
  explicit TestEngine(const std::function<void(const TempDir&)>& files = {},
                      const std::string& projectJson = DefaultProjectJson());
  ~TestEngine();

  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  engine::Engine& Get() { return *engine_; }
  const TempDir& Content() const { return content_; }
  const TempDir& Data() const { return data_; }

private:
  TempDir content_;
  TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
