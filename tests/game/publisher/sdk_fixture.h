#pragma once
// A loaded scene with the engine's and the publisher's types, a GameSetting of
// the channel the test picks, and the platform services in their start-up state.
#include <optional>
#include <string>
#include <vector>

#include "engine/modules/register_engine_types.h"
#include "engine/platform/application.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform_services/android_activity.h"
#include "game/publisher/register_publisher_types.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/publisher/sdk/vek_sdk_manager.h"
#include "tests/support/test_engine.h"

namespace testing_support {

// The texts sent with "ReciveMessageFromGame" code `code`, in order.
inline std::vector<std::optional<std::string>> SentTexts(int code) {
  std::vector<std::optional<std::string>> out;
  for (const auto& call : engine::AndroidActivity::Headless().CallsTo("ReciveMessageFromGame"))
    if (call.code == code) out.push_back(call.text);
  return out;
}
// The codes sent with "ReciveMessageFromGame", in order.
inline std::vector<int> SentCodes() {
  std::vector<int> out;
  for (const auto& call : engine::AndroidActivity::Headless().CallsTo("ReciveMessageFromGame")) out.push_back(call.code);
  return out;
}

class SdkFixture {
public:
  // No channel: no GameSetting in the scene.
  explicit SdkFixture(std::optional<game::ChannelType> channel = game::ChannelType::Android) {
    engine::AndroidActivity::Reset();
    engine::WallClock::Reset();
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterPublisherTypes(engine_->Types());
    scene_ = engine_->Scenes().LoadScene("Scenes/A");
    if (channel)
      engine_->GetWorld().CreateGameObject("GameSettings", scene_).AddComponent<game::GameSetting>().appChannelType =
          *channel;
  }
  ~SdkFixture() {
    engine::AndroidActivity::Reset();
    engine::WallClock::Reset();
    engine::Application::Reset();
  }

  engine::Engine& Engine() { return *engine_; }
  engine::SimulatedActivity& Activity() { return engine::AndroidActivity::Headless(); }
  game::VekSDKManager& Sdk() { return game::VekSDKManager::Instance(); }
  std::vector<std::optional<std::string>> Sent(int code) const { return SentTexts(code); }
  std::vector<int> SentCodes() const { return testing_support::SentCodes(); }
  void Receive(const std::string& text) {
    engine_->PostScriptMessage("VekReceive", "recieveMessageFromAndroid", text);
    engine_->Step();
  }
  engine::Scene& Scene() { return *scene_; }

protected:
  TestEngine engine_{[](const TempDir& dir) { dir.Write("Scenes/A.json", R"({"objects": []})"); }};
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
