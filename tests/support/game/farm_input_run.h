#pragma once
// A new game on the farm, played through the input bindings: the menu's new
// game, then axes held and buttons tapped on a test input source; the farm's
// objects by path, the items the new game placed, and travel to a scene.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "engine/scene/world.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/item.h"
#include "game/world/scene_state/scene_items.h"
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
  template <class C>
  C& Object(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<C>();
  }
  // The item of a kind the new game placed.
  Item& Placed(const std::string& kind) {
    for (Item* item : engine::World::Get().FindObjectsOfType<Item>())
      if (item->KindId() == kind && SceneService<SceneItems>().PlacementOf(*item)) return *item;
    ADD_FAILURE() << "no " << kind << " was placed";
    throw std::logic_error("no " + kind);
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
