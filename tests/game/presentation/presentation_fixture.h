#pragma once
// An engine with an empty started scene, the animation types registered, and a
// probe player that records its hooks.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/timeline/register_timeline_types.h"
#include "engine/animation/register_animation_types.h"
#include "engine/async/task_completion_source.h"
#include "engine/scene/scene_manager.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/register_presentation_types.h"
#include "tests/support/set_field.h"
#include "tests/support/test_engine.h"

namespace game::presentation_test {

inline std::vector<std::string> g_log;

// A player whose play ends when the test says so. Plays running together share
// one completion. OnSkip ends them normally; OnStop cancels them.
class Probe : public BaseAnimation {
public:
  std::string name = "probe";

  void Finish() {
    if (run_) run_->TrySetResult();
  }
  void Fail() {
    if (run_) run_->TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
  }
  void Cancel() {
    if (run_) run_->TrySetCanceled();
  }
  bool Running() const { return run_ && !run_->IsCompleted(); }

protected:
  engine::Task<> OnPlay() override {
    g_log.push_back(name + " OnPlay");
    if (!Running()) run_ = std::make_shared<engine::TaskCompletionSource<>>();
    auto run = run_;
    co_await run->GetTask();
  }
  void OnSkip() override {
    g_log.push_back(name + " OnSkip");
    Finish();
  }
  void OnStop() override {
    g_log.push_back(name + " OnStop");
    Cancel();
  }
  void Subscribe() override { g_log.push_back(name + " Subscribe"); }
  void Unsubscribe() override { g_log.push_back(name + " Unsubscribe"); }
  void Destroy() override { g_log.push_back(name + " Destroy"); }

private:
  std::shared_ptr<engine::TaskCompletionSource<>> run_;
};

using testing_support::SetField;

class PresentationFixture {
public:
  PresentationFixture() {
    g_log.clear();
    engine_ = std::make_unique<testing_support::TestEngine>(
        [](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", R"({"objects": []})"); });
    engine::RegisterAnimationTypes((*engine_)->Types());
    engine::RegisterTimelineTypes((*engine_)->Types());
    RegisterPresentationTypes((*engine_)->Types());
    scene_ = (*engine_)->Scenes().LoadScene("Scenes/A");
    if (!scene_) throw std::runtime_error("the test scene did not start");
  }

  engine::Engine& Engine() { return **engine_; }
  engine::GameObject& Create(const std::string& name) { return Engine().GetWorld().CreateGameObject(name, scene_); }

  // A probe on its own object, its start-up lines cleared; its OnStart and OnEnd are logged.
  Probe& AddProbe(const std::string& name) {
    Probe& p = Create(name).AddComponent<Probe>();
    p.name = name;
    p.OnStart.Subscribe([name] { g_log.push_back(name + " Start"); });
    p.OnEnd.Subscribe([name] { g_log.push_back(name + " End"); });
    g_log.clear();
    return p;
  }

private:
  std::unique_ptr<testing_support::TestEngine> engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace game::presentation_test
