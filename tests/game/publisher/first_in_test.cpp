// The boot scene's login: handlers, splash, login, role data, then the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/platform/application.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform_services/android_activity.h"
#include "engine/scene/scene_manager.h"
#include "game/publisher/register_publisher_types.h"
#include "game/publisher/sdk/first_in.h"
#include "game/publisher/sdk/vek_sdk_manager.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Runs the boot scene from its JSON to the menu and checks the order of what it logs and sends,
// with and without the simulated device. A test writes Scenes/A.json for a channel, loads it and
// steps the engine; login waits for the first frame, and its success submits the role data and
// starts the load of Scenes/B. On the Android channel the login result comes from a FakeSdk, as an
// automatic answer or sent by hand. The activity, the clock and the application are static state
// shared between tests, so the fixture resets them.
std::string BootScene(const std::string& channel) {
  return R"({"objects": [{"name": "Boot", "components": [{"type": "FirstIn"},
           {"type": "GameSetting", "fields": {"appChannelType": ")" +
         channel + R"(", "analyticsType": "NoAnalytics"}}]}]})";
}

class FirstInTest : public ::testing::Test {
protected:
  // The types are registered before a test loads its scene, because the scene JSON names FirstIn
  // and GameSetting by type. The pinned clock lets role data built at different moments give the
  // same JSON, which the tests compare.
  void SetUp() override {
    engine::AndroidActivity::Reset();
    engine::WallClock::Pin(1'700'000'000'000);
    engine::RegisterEngineTypes(engine_->Types());
    RegisterPublisherTypes(engine_->Types());
  }
  // GoogleTest calls this before it destroys the fixture's members, so engine_ still exists here.
  void TearDown() override {
    engine::AndroidActivity::Reset();
    engine::WallClock::Reset();
    engine::Application::Reset();
  }
  // Replaces the empty Scenes/A written at construction, so it must run before LoadScene.
  void Write(const std::string& channel) {
    engine_.Content().Write("Scenes/A.json", BootScene(channel));
  }
  std::string ActivePath() { return engine_->Scenes().ActiveScene()->Path(); }
  // A nullopt entry is a call that carried no text, which differs from a call with an empty text.
  std::vector<std::optional<std::string>> Sent(int code) const {
    std::vector<std::optional<std::string>> out;
    for (const auto& call : engine::AndroidActivity::Headless().CallsTo("ReciveMessageFromGame"))
      if (call.code == code) out.push_back(call.text);
    return out;
  }
  std::vector<int> SentCodes() const {
    std::vector<int> out;
    for (const auto& call : engine::AndroidActivity::Headless().CallsTo("ReciveMessageFromGame"))
      out.push_back(call.code);
    return out;
  }
  // The index of the first captured line containing `text`, or -1.
  static int IndexOf(const engine::CaptureLogSink& log, const std::string& text) {
    const auto& lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  testing_support::TestEngine engine_{[](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("Scenes/B.json", R"({"objects": [{"name": "Menu"}]})");
  }};
};

TEST_F(FirstInTest, WithoutTheSdkTheMenuLoadsOnTheFirstFrameAfterLoginAndRoleData) {
  Write("NoAd");
  engine::ScopedLogCapture log;
  engine_->Scenes().LoadScene("Scenes/A");
  EXPECT_EQ(IndexOf(*log, "VekSDK version"), -1) << "login waits for the first frame";
  engine_->Step();
  EXPECT_TRUE(engine_->Scenes().IsLoading());
  const std::vector<std::string> order = {"VekSDK version 1.4.1", "登录", "登录成功,进入游戏...",
                                          "提交游戏中角色数据：" + FirstIn::RoleData().ToJson()};
  // A missing text gives -1 and fails, as -1 is not greater than -1. The short "登录" is also part
  // of the success line: without a line of its own, both searches would return the same index and
  // the second comparison would fail.
  int last = -1;
  for (const auto& text : order) {
    const int at = IndexOf(*log, text);
    EXPECT_GT(at, last) << text;
    last = at;
  }
  engine_->RunFrames(3);
  EXPECT_EQ(ActivePath(), "Scenes/B");
  ASSERT_NE(FirstIn::Instance(), nullptr) << "the boot object persists";
  EXPECT_EQ(FirstIn::Instance()->gameObject().Name(), "Boot");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(FirstInTest, OnTheDeviceSplashThenLoginThenRoleDataThenTheMenu) {
  Write("Android");
  // Must exist before the first frame, because it answers a login request as it is made and not
  // afterwards.
  testing_support::FakeSdk sdk(*engine_);
  engine_->Scenes().LoadScene("Scenes/A");
  EXPECT_EQ(Sent(11), (std::vector<std::optional<std::string>>{std::nullopt})) << "splash at creation, no data";
  EXPECT_TRUE(Sent(1).empty());
  engine_->Step();
  // FakeSdk does not answer the splash, code 11, so this also shows that login does not wait for a
  // splash result.
  EXPECT_EQ(SentCodes(), (std::vector<int>{11, 1}));
  engine_->RunFrames(2);  // the login answer arrives
  EXPECT_TRUE(VekSDKManager::Instance().IsLogin);
  EXPECT_EQ(Sent(39), (std::vector<std::optional<std::string>>{FirstIn::RoleData().ToJson()}));
  EXPECT_NE(FirstIn::RoleData().ToJson().find("1700000000000"), std::string::npos) << "the pinned clock";
  engine_->RunFrames(3);
  EXPECT_EQ(ActivePath(), "Scenes/B");
}

TEST_F(FirstInTest, ALoginFailureLogsAndStaysUntilALaterSuccess) {
  Write("Android");
  testing_support::FakeSdk sdk(*engine_);
  // With no automatic answer the login stays open, and the test chooses the result: type 3 fails
  // it, type 2 completes it.
  sdk.answers = false;
  engine::ScopedLogCapture log;
  engine_->Scenes().LoadScene("Scenes/A");
  engine_->Step();
  sdk.Send(3, "");
  engine_->RunFrames(4);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "登录失败！"));
  EXPECT_EQ(ActivePath(), "Scenes/A");
  EXPECT_EQ(SentCodes(), (std::vector<int>{11, 1})) << "no retry";
  sdk.Send(2, "");
  engine_->RunFrames(4);
  EXPECT_EQ(ActivePath(), "Scenes/B");
}

TEST_F(FirstInTest, ASecondBootComponentDestroysItsOwnObject) {
  Write("NoAd");
  engine_->Scenes().LoadScene("Scenes/A");
  engine_->RunFrames(4);
  FirstIn* first = FirstIn::Instance();
  ASSERT_NE(first, nullptr);
  // The capture starts after the first component logged its banner, so a banner found here would
  // be the second one's.
  engine::ScopedLogCapture log;
  engine_->Scenes().LoadScene("Scenes/A", engine::LoadSceneMode::Additive);
  engine_->RunFrames(2);
  EXPECT_EQ(FirstIn::Instance(), first);
  EXPECT_EQ(engine_->GetWorld().FindObjectsOfType<FirstIn>().size(), 1u);
  EXPECT_FALSE(log->Contains("VekSDK version")) << "the second one gets no first frame";
}

TEST_F(FirstInTest, AlreadyLoggedInOnlyTheBannerAndNoLoad) {
  Write("Android");
  // Set before the load, since the splash would go out while the scene is being created.
  VekSDKManager::Instance().IsLogin = true;
  engine::ScopedLogCapture log;
  engine_->Scenes().LoadScene("Scenes/A");
  engine_->RunFrames(3);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "VekSDK version 1.4.1"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "玩家已经登录"));
  EXPECT_TRUE(SentCodes().empty()) << "neither splash nor login";
  EXPECT_EQ(ActivePath(), "Scenes/A");
}

TEST_F(FirstInTest, ALaterSuccessWhileALoadIsPendingSkipsItsLoad) {
  Write("Android");
  testing_support::FakeSdk sdk(*engine_);
  sdk.answers = false;
  engine_->Scenes().LoadScene("Scenes/A");
  engine_->Step();
  engine::ScopedLogCapture log;
  sdk.Send(2, "");
  // The success above is posted but not delivered until a frame runs, so this load is already
  // pending when FirstIn handles it. The menu reached at the end comes from this call.
  engine_->Scenes().LoadSceneAsync("Scenes/B");
  engine_->RunFrames(4);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "FirstIn: a scene load is pending"));
  EXPECT_EQ(Sent(39).size(), 1u) << "the role data still goes out";
  EXPECT_EQ(ActivePath(), "Scenes/B");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
