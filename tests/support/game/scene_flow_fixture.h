#pragma once
// The scene-flow tests' fixture: a SceneTransfer over the core fixture's
// scenes that logs its events, and a cut-scene that ends when the test says so.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/scenes/scene_transfer.h"
#include "tests/support/game/core_fixture.h"

namespace game::core_test {

// A cut-scene that ends when the test says so.
class HeldAnimation : public IAnimatable {
public:
  explicit HeldAnimation(std::vector<std::string>& log) : log_(log) {}
  engine::Task<> Play() override {
    log_.push_back("animation");
    ++plays;
    return end.GetTask();
  }
  void Finish() {
    end.TrySetResult();
    end = engine::TaskCompletionSource<>();
  }
  engine::TaskCompletionSource<> end;
  int plays = 0;

private:
  std::vector<std::string>& log_;
};

class SceneFlowTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    transfer_->OnSceneLoading.Subscribe([this] { log.push_back("loading"); });
    transfer_->OnGameSceneLoading.Subscribe([this] { log.push_back("game scene loading"); });
    transfer_->OnSceneLoaded.Subscribe([this] { log.push_back("loaded " + ActiveScene()); });
  }
  void TearDown() override {
    transfer_->Dispose();
    transfer_.reset();
    CoreTest::TearDown();
  }
  std::string ActiveScene() { return Engine().Scenes().ActiveScene()->Path(); }
  bool RunUntilLoaded(const std::string& scene) {
    return Engine().RunUntil([&] { return !log.empty() && log.back() == "loaded " + scene; }, 20);
  }

  std::vector<std::string> log;
  std::unique_ptr<SceneTransfer> transfer_;
};

}  // namespace game::core_test
