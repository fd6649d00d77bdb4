#pragma once
// A player rig with a camera brain on its main camera, and cut-scenes over a
// director whose one-second timeline ends (wrap mode None), built in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/timeline/camera_brain.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "game/player/cutscenes/cutscene.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/set_field.h"

namespace game::player_test {

using testing_support::SetField;

inline std::vector<std::string> g_hooks;

// Logs the hooks a cut-scene runs, with the brain's state as each one sees it;
// its extension lasts until the test finishes it.
class ProbeCutscene : public Cutscene {
public:
  engine::CameraBrain* brain = nullptr;
  std::shared_ptr<engine::TaskCompletionSource<>> extension;

  void FinishExtension() {
    if (extension) extension->TrySetResult();
  }

protected:
  // The brain's state, when the test names the brain.
  std::string Brain() const {
    if (!brain) return "";
    return brain->Enabled() ? " (brain on)" : " (brain off)";
  }
  void OnBrainActivated() override { g_hooks.push_back("OnBrainActivated" + Brain()); }
  void OnBrainDeactivated() override { g_hooks.push_back("OnBrainDeactivated" + Brain()); }
  void OnExtentionStoped() override { g_hooks.push_back("OnExtentionStoped"); }
  void OnCutSceneEnd() override { g_hooks.push_back("OnCutSceneEnd" + Brain()); }
  engine::Task<> ExtentionAnimation() override {
    g_hooks.push_back("ExtentionAnimation");
    extension = std::make_shared<engine::TaskCompletionSource<>>();
    auto wait = extension;
    co_await wait->GetTask();
  }
};

class CutsceneFixture : public PlayerFixture {
protected:
  CutsceneFixture() {
    g_hooks.clear();
    timeline_.duration = 1;
  }

  // The rig, its camera's brain switched off (as the rig leaves it).
  testing_support::PlayerRig& MakeCameraRig() {
    testing_support::PlayerRig& rig = MakeRig({}, false);
    brain_ = &rig.camera->gameObject().AddComponent<engine::CameraBrain>();
    brain_->SetEnabled(false);
    return rig;
  }

  // A cut-scene of type T on a new object with its director; `brain` as its
  // _cameraBrain, injected with the rig's camera motion when there is a rig.
  template <class T>
  T& MakeCutscene(engine::CameraBrain* brain, const std::string& name = "Cutscene") {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.SetActive(false);
    director_ = &go.AddComponent<engine::PlayableDirector>();
    director_->SetPlayableAsset(&timeline_);
    T& cutscene = go.AddComponent<T>();
    SetField(cutscene, "_playableDirector", engine::Ref<engine::PlayableDirector>(director_));
    SetField(cutscene, "_cameraBrain", engine::Ref<engine::CameraBrain>(brain));
    cutscene.Cutscene::Construct(settings(), rig_ ? rig_->cameraMotion.get() : nullptr);
    go.SetActive(true);
    return cutscene;
  }

  CameraSettings& settings() { return rig_ ? rig_->cameraSettings : ownSettings_; }

  std::vector<std::string> TakeHooks() { return std::exchange(g_hooks, {}); }

  engine::TimelineAsset timeline_;
  engine::PlayableDirector* director_ = nullptr;
  engine::CameraBrain* brain_ = nullptr;
  CameraSettings ownSettings_;
};

}  // namespace game::player_test
