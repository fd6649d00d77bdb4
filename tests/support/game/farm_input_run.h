#pragma once
// A new game on the farm, played through the input bindings: the menu's new
// game, then axes held and buttons tapped on a test input source.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "engine/scene/world.h"
#include "tests/support/game/content_run.h"

namespace game {

class FarmInputRun : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    source_ = std::make_unique<engine::input::InputSource>();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  }
  void TearDown() override {
    source_.reset();
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
    ContentRun::TearDown();
  }

  bool Active(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    return go && go->ActiveInHierarchy();
  }
  // Holds an axis for some frames, then lets it go.
  void Hold(const char* action, float value, int frames) {
    source_->SetValue(action, value);
    engine_->RunFrames(frames);
    source_->SetValue(action, 0);
  }
  // Presses and releases a button over two frames.
  void Tap(const char* action) {
    source_->Press(action);
    engine_->RunFrames(1);
    source_->Release(action);
    engine_->RunFrames(1);
  }

  std::unique_ptr<engine::input::InputSource> source_;
};

}  // namespace game
