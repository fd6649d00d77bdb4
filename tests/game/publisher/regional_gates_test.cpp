// The regional edition's gates: the new-game gate's table, the panels over the
// menu and the map, the version button.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "game/publisher/regional/oyra_components.h"
#include "game/publisher/regional/oyra_manager.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/game/publisher/sdk_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

// Checks when the regional edition lets a new game start and how its panels and buttons react to
// stored keys and rewarded videos. The gate table calls TryStartNewGame on its own and compares
// the stored key, the CanPlay flag and the ads event. The panel tests build menus by hand and join
// the parts: a refused start raises the event, the menu shows its ads panel, and a rewarded video
// answered by FakeSdk sets CanPlay for the next start. That answer needs a frame to arrive, so a
// Step follows the click.
struct GateCase {
  Difficulty difficulty;
  std::optional<int> key;  // "OyraStartGameLow" before the start; none: absent
  bool canPlay;
  bool allowed;
  std::optional<int> keyAfter;
  bool adsEvent;
};

class NewGameGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(NewGameGateTest, AllowsOrRefusesTheStart) {
  testing_support::SdkFixture sdk;
  const GateCase& c = GetParam();
  // An absent key is a case of its own, so nothing is written for it, not even 0.
  if (c.key) engine::Prefs::SetInt(OyraManager::kStartGameLow, *c.key);
  OyraManager::SetCanPlay(c.canPlay);
  int events = 0;
  OyraManager::AdsEvent().Subscribe([&] { ++events; });
  EXPECT_EQ(OyraManager::TryStartNewGame(c.difficulty), c.allowed);
  EXPECT_EQ(engine::Prefs::HasKey(OyraManager::kStartGameLow), c.keyAfter.has_value());
  // GetInt cannot tell a missing key from its fallback, so the value is compared just where the
  // key should exist.
  if (c.keyAfter) {
    EXPECT_EQ(engine::Prefs::GetInt(OyraManager::kStartGameLow), *c.keyAfter);
  }
  // An allowed start uses up the flag and a refused one leaves it alone. The refused rows begin
  // with false, so the flag ends false throughout the table.
  EXPECT_EQ(OyraManager::CanPlay(), c.allowed ? false : c.canPlay);
  EXPECT_EQ(events, c.adsEvent ? 1 : 0);
}

// The key counts free Low starts and stops at 2. From 1 a start is allowed without the flag and
// stores 2; from 2 it is refused and raises the event, unless CanPlay is set, in which case it
// passes and the key stays 2.
INSTANTIATE_TEST_SUITE_P(Table, NewGameGateTest,
                         ::testing::Values(
                             // Low: the first two starts are free, whatever CanPlay says (and it is cleared).
                             GateCase{Difficulty::Low, std::nullopt, false, true, 1, false},
                             GateCase{Difficulty::Low, std::nullopt, true, true, 1, false},
                             GateCase{Difficulty::Low, 1, false, true, 2, false},
                             GateCase{Difficulty::Low, 1, true, true, 2, false},
                             GateCase{Difficulty::Low, 2, false, false, 2, true},
                             GateCase{Difficulty::Low, 2, true, true, 2, false},
                             // Other difficulties always need the video and never touch the key.
                             GateCase{Difficulty::Medium, std::nullopt, false, false, std::nullopt, true},
                             GateCase{Difficulty::Medium, std::nullopt, true, true, std::nullopt, false},
                             GateCase{Difficulty::Ghost, 1, false, false, 1, true},
                             GateCase{Difficulty::Hard, 2, true, true, 2, false}));

class RegionalPanelsTest : public ::testing::Test {
protected:
  // The simulated activity has to report that a video is available before a test asks for one.
  RegionalPanelsTest() { sdk_.Activity().SetBool("getVideoFlag", true); }
  engine::GameObject& Make(const std::string& name, bool active = true) {
    engine::GameObject& go = engine::World::Get().CreateGameObject(name, &sdk_.Scene());
    go.SetActive(active);
    return go;
  }
  // A new-game menu with its tip and ads panels (inactive) and the ads button.
  OyraNewGameMenu& MakeMenu(const std::string& name) {
    engine::GameObject& tip = Make(name + "Tip", false);
    engine::GameObject& panel = Make(name + "Panel", false);
    auto& button = Make(name + "Button").AddComponent<engine::ui::Button>();
    // The menu object stays inactive until its three fields are set, because activation already
    // runs code that uses them: the tip appears without a frame having run.
    engine::GameObject& go = Make(name, false);
    auto& menu = go.AddComponent<OyraNewGameMenu>();
    testing_support::SetField(menu, "tipPanel", engine::Ref<engine::GameObject>(tip));
    testing_support::SetField(menu, "startGameAdsPanel", engine::Ref<engine::GameObject>(panel));
    testing_support::SetField(menu, "adsButton", engine::Ref<engine::ui::Button>(button));
    go.SetActive(true);
    return menu;
  }
  // Finds inactive objects too, which the checks on hidden panels rely on. The name must exist, as
  // the result is dereferenced unchecked.
  bool Active(const std::string& name) { return engine::World::Get().FindObject(name)->ActiveSelf(); }
  void Click(const std::string& name) {
    engine::World::Get().FindObject(name)->GetComponent<engine::ui::Button>()->onClick.Invoke();
  }

  testing_support::SdkFixture sdk_;
  // Declared after sdk_ because it needs that engine; it is also destroyed first, while the engine
  // is still there.
  testing_support::FakeSdk fake_{sdk_.Engine()};
};

TEST_F(RegionalPanelsTest, TheTipShowsOncePerDataFolder) {
  MakeMenu("First");
  EXPECT_TRUE(Active("FirstTip"));
  EXPECT_TRUE(engine::Prefs::HasKey(OyraManager::kShowTipPanel));
  MakeMenu("Second");
  EXPECT_FALSE(Active("SecondTip"));
}

TEST_F(RegionalPanelsTest, ARefusedStartShowsTheAdsPanelWhoseVideoAllowsTheNextStart) {
  MakeMenu("Menu");
  sdk_.Engine().Step();  // its first frame: it listens from now on
  EXPECT_FALSE(OyraManager::TryStartNewGame(Difficulty::Medium));
  EXPECT_TRUE(Active("MenuPanel"));
  // A reward code of "0" is a video that earned nothing: the panel stays and the next start is
  // still refused.
  fake_.rewardCode = "0";
  Click("MenuButton");
  sdk_.Engine().Step();
  EXPECT_TRUE(Active("MenuPanel"));
  EXPECT_FALSE(OyraManager::CanPlay());
  fake_.rewardCode = "1";
  Click("MenuButton");
  sdk_.Engine().Step();
  EXPECT_FALSE(Active("MenuPanel"));
  EXPECT_TRUE(OyraManager::CanPlay());
  // One video pays for one start, so this call succeeds and clears the flag again.
  EXPECT_TRUE(OyraManager::TryStartNewGame(Difficulty::Medium));
  EXPECT_FALSE(OyraManager::CanPlay());
}

TEST_F(RegionalPanelsTest, AfterAMenuReloadTheEventReachesOnlyTheLiveMenu) {
  OyraNewGameMenu& old = MakeMenu("Old");
  sdk_.Engine().Step();
  // Destroys the menu object but not its panel, which is a separate object, so "OldPanel" can
  // still be looked up below. The old menu must give up its subscription, or the event would count
  // two listeners.
  engine::Destroy(old.gameObject());
  MakeMenu("New");
  sdk_.Engine().Step();
  EXPECT_EQ(OyraManager::AdsEvent().Count(), 1u);
  OyraManager::AdsEvent().Raise();
  EXPECT_FALSE(Active("OldPanel"));
  EXPECT_TRUE(Active("NewPanel"));
}

TEST_F(RegionalPanelsTest, TheMapPanelHidesWheneverItsKeyExistsAndAfterItsVideo) {
  auto makePanel = [&](const std::string& name) {
    auto& button = Make(name + "Button").AddComponent<engine::ui::Button>();
    // Inactive until adsBtn is set, for the same reason as in MakeMenu.
    engine::GameObject& go = Make(name, false);
    testing_support::SetField(go.AddComponent<OyraMapAdsPanel>(), "adsBtn", engine::Ref<engine::ui::Button>(button));
    go.SetActive(true);
  };
  makePanel("Map");
  sdk_.Engine().Step();
  EXPECT_TRUE(Active("Map"));
  Click("MapButton");
  sdk_.Engine().Step();
  EXPECT_FALSE(Active("Map"));
  // The fallback "absent" would come back if the video had not written the key.
  EXPECT_EQ(engine::Prefs::GetString(OyraManager::kUnlockMap, "absent"), "");
  // The value is arbitrary on purpose: the presence of the key decides, so the second panel hides
  // on its first frame without a video.
  engine::Prefs::SetString(OyraManager::kUnlockMap, "any value");
  makePanel("Later");
  sdk_.Engine().Step();
  EXPECT_FALSE(Active("Later"));
}

TEST_F(RegionalPanelsTest, TheVersionButtonShowsTheVersionAndAsksForAnUpdateCheck) {
  // Set before the first frame, when the component writes the label.
  engine::Application::SetVersion("2.3");
  auto& button = Make("Button").AddComponent<engine::ui::Button>();
  auto& text = Make("Text").AddComponent<engine::ui::Text>();
  auto& version = Make("Version").AddComponent<OyraVersionBtn>();
  testing_support::SetField(version, "btn", engine::Ref<engine::ui::Button>(button));
  testing_support::SetField(version, "text", engine::Ref<engine::ui::Text>(text));
  sdk_.Engine().Step();
  EXPECT_EQ(text.GetText(), "Ver.2.3 点击检查更新");
  Click("Button");
  // No Step is needed after the click, since the request goes out inside it.
  EXPECT_EQ(sdk_.Sent(SendAndroid::updateApk), (std::vector<SdkText>{""}));
}

TEST(RegionalNoAdTest, TheVersionButtonSendsNothingWithoutTheSdk) {
  testing_support::SdkFixture sdk(ChannelType::NoAd);
  auto& button = engine::World::Get().CreateGameObject("Button", &sdk.Scene()).AddComponent<engine::ui::Button>();
  auto& version = engine::World::Get().CreateGameObject("Version", &sdk.Scene()).AddComponent<OyraVersionBtn>();
  // The text field is left unset, so the component must also get through its first frame without a
  // label.
  testing_support::SetField(version, "btn", engine::Ref<engine::ui::Button>(button));
  sdk.Engine().Step();
  button.onClick.Invoke();
  EXPECT_TRUE(sdk.Activity().Calls().empty());
}

TEST_F(RegionalPanelsTest, AUrlButtonOpensItsAddress) {
  engine::GameObject& go = Make("Link", false);
  go.AddComponent<engine::ui::Button>();
  // Set before activation, and the click follows with no frame in between, so the listener must be
  // attached during activation.
  testing_support::SetField(go.AddComponent<OyraUrlButton>(), "url", std::optional<std::string>("https://example.com/x"));
  go.SetActive(true);
  Click("Link");
  EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.com/x"});
}

}  // namespace
}  // namespace game
