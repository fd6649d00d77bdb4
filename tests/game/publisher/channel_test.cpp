// The facade's channel choice, its two persistent objects, the Android
// channel's failures and the back key.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "game/publisher/sdk/vek_sdk_callback.h"
#include "game/publisher/sdk/vek_sdk_interface_android.h"
#include "game/publisher/sdk/vek_sdk_interface_no_ad.h"
#include "tests/game/publisher/sdk_fixture.h"

namespace game {
namespace {

using testing_support::SdkFixture;

// Base stands for a channel that is neither of the two derived classes.
enum class Made { Android, NoAd, Base };

struct ChannelCase {
  const char* name;
  // An empty optional means that no setting exists at all, which is different from naming a
  // channel without an implementation: the first falls back to the Android channel, the second
  // gets the base one, and both log an error.
  std::optional<ChannelType> setting;
  Made made;
  const char* error;  // logged once, or null
};

class ChannelChoiceTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelChoiceTest, PicksTheChannelOnce) {
  // Started before the fixture, so errors logged during its set-up count as well as those from
  // choosing the channel.
  engine::ScopedLogCapture log;
  SdkFixture sdk(GetParam().setting);
  VekSDKInterface& channel = VekSDKManager::Channel();
  // The second access must return the same object, and it must not repeat the error: the count of
  // 1 below is taken after both.
  EXPECT_EQ(&VekSDKManager::Channel(), &channel);
  const Made made = dynamic_cast<VekSDKInterfaceAndroid*>(&channel) ? Made::Android
                    : dynamic_cast<VekSDKInterfaceNoAd*>(&channel)  ? Made::NoAd
                                                                    : Made::Base;
  EXPECT_EQ(made, GetParam().made);
  if (GetParam().error) {
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, GetParam().error));
  } else {
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
  }
  if (made == Made::Base) {
    // Choosing an unimplemented channel only logs; the exception comes when the channel is used.
    EXPECT_THROW(channel.Login(), SdkNotImplemented);
  }
}

// The last argument turns each case's name into its test name, so the names must be unique and
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, ChannelChoiceTest,
    ::testing::Values(ChannelCase{"NoAd", ChannelType::NoAd, Made::NoAd, nullptr},
                      ChannelCase{"Android", ChannelType::Android, Made::Android, nullptr},
                      ChannelCase{"Ios", ChannelType::Ios, Made::Android, nullptr},
                      ChannelCase{"WeiXin", ChannelType::WeiXin, Made::Android, nullptr},
                      ChannelCase{"TiKTok", ChannelType::TiKTok, Made::Base, "the channel TiKTok has no implementation"},
                      ChannelCase{"NoSetting", std::nullopt, Made::Android, "GameSettingis nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts instead of looking up one object, since a lookup would hide a duplicate. Searching the
// persistent scene alone also shows that the objects live there.
int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::GameObject* go : engine::World::Get().PersistentScene().ObjectsDepthFirst())
    if (go->Name() == name) ++n;
  return n;
}

TEST(SdkFacadeTest, TheFirstUseMakesTheFacadeAndTheReceiverOnceAndBothPersist) {
  SdkFixture sdk;
  // The fixture by itself does not create the facade; the first call to Instance does.
  EXPECT_EQ(engine::World::Get().FindObject("VekSDKManager"), nullptr);
  VekSDKManager& first = VekSDKManager::Instance();
  EXPECT_EQ(&VekSDKManager::Instance(), &first);
  EXPECT_EQ(&VekSDKCallback::InitCallback(), engine::World::Get().FindObject("VekReceive")->GetComponent<VekSDKCallback>());
  EXPECT_EQ(CountNamed("VekSDKManager"), 1);
  EXPECT_EQ(CountNamed("VekReceive"), 1);
}

TEST(SdkFacadeTest, EveryChannelAccessLogsTheFacade) {
  SdkFixture sdk;
  // Makes the facade before the capture starts, so that lines logged while it is created are not
  // counted.
  sdk.Sdk();
  engine::ScopedLogCapture log;
  VekSDKManager::Channel();
  VekSDKManager::Channel();
  int lines = 0;
  // Each comparison adds 0 or 1, giving the number of lines that match exactly.
  for (const auto& line : log->Lines()) lines += line.text == "VekSDKInterface:VekSDKManager";
  EXPECT_EQ(lines, 2);
}

TEST(SdkFacadeTest, LoginLogsTheVersionAndDoesNothingMoreOnceLoggedIn) {
  SdkFixture sdk;
  engine::ScopedLogCapture log;
  sdk.Sdk().Login();
  EXPECT_EQ(sdk.Sent(SendAndroid::Login), (std::vector<SdkText>{""}));
  // Set by hand to stand for a finished login. The second Login then only logs, and the count of
  // sent logins stays at 1.
  sdk.Sdk().IsLogin = true;
  sdk.Sdk().Login();
  EXPECT_EQ(sdk.Sent(SendAndroid::Login).size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "VekSDK version 1.4.1"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "玩家已经登录"));
  // Sent, because IsLogin is still true. The second LogOut and the SwitchAccount come after it is
  // cleared, so neither sends anything.
  sdk.Sdk().LogOut();
  sdk.Sdk().IsLogin = false;
  sdk.Sdk().LogOut();
  sdk.Sdk().SwitchAccount();
  EXPECT_EQ(sdk.Sent(SendAndroid::onLogout).size(), 1u);
  EXPECT_TRUE(sdk.Sent(SendAndroid::switchAccount).empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "玩家未登录，请直接登录账号，无需切换账号"));
}

TEST(AndroidChannelTest, AThrowingCallIsSwallowedAndAThrowingGetterReadsFalseOrZero) {
  SdkFixture sdk;
  sdk.Activity().SetThrows(VekSDKInterfaceAndroid::kMethod);
  sdk.Activity().SetThrows("getVideoFlag");
  sdk.Activity().SetThrows("requestChannelValue");
  sdk.Activity().SetThrows("getNewTime");
  // These values differ from false and zero, so the fallback results below cannot be mistaken for
  // values that were really read.
  sdk.Activity().SetBool("getVideoFlag", true);
  sdk.Activity().SetInt("requestChannelValue", 5);
  sdk.Activity().SetLong("getNewTime", 6);
  engine::ScopedLogCapture log;
  EXPECT_NO_THROW(sdk.Sdk().Exit());
  EXPECT_FALSE(sdk.Sdk().IsVideoFlag());
  EXPECT_EQ(sdk.Sdk().RequestChannelValue(), 0);
  EXPECT_EQ(sdk.Sdk().getNewTime(), 0);
  // One error for each failure: the swallowed Exit and the three getters.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 4);
}

TEST(AndroidChannelTest, AFailedActivityReadPropagatesAndTheNextAccessTriesAgain) {
  SdkFixture sdk;
  // Failing to obtain the activity is not swallowed as a failing call on it is. The failure is not
  // remembered either: the next Login obtains it again and sends once.
  sdk.Activity().SetAcquireThrows(true);
  EXPECT_THROW(sdk.Sdk().Login(), std::runtime_error);
  sdk.Activity().SetAcquireThrows(false);
  sdk.Sdk().Login();
  EXPECT_EQ(sdk.Sent(SendAndroid::Login).size(), 1u);
}

TEST(BackKeyTest, OnAndroidEscapeAndHomeEachSendExit) {
  SdkFixture sdk;
  sdk.Sdk();
  auto& input = engine::input::InputManager::Get();
  // Press and release each get a step of their own, so that every press is a new key-down; without
  // the release step, a second Escape would look like a key still held.
  auto press = [&](std::initializer_list<engine::input::KeyCode> keys) {
    for (auto k : keys) input.SetKey(k, true);
    sdk.Engine().Step();
    for (auto k : keys) input.SetKey(k, false);
    sdk.Engine().Step();
  };
  press({engine::input::KeyCode::Escape});  // not on Android: nothing
  EXPECT_TRUE(sdk.Sent(SendAndroid::Exit).empty());
  engine::Application::SetPlatform("Android");
  press({engine::input::KeyCode::Escape});
  press({engine::input::KeyCode::Escape});
  EXPECT_EQ(sdk.Sent(SendAndroid::Exit).size(), 2u);
  // Two keys going down in the same step send two exits, not one, which brings the total from 2 to
  // 4.
  press({engine::input::KeyCode::Escape, engine::input::KeyCode::Home});
  EXPECT_EQ(sdk.Sent(SendAndroid::Exit), (std::vector<SdkText>(4, "")));
}

}  // namespace
}  // namespace game
