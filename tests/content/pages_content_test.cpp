// The in-game pages on the shipped content: every game scene's pages and the
// faders that must run while the game is paused; a readable note in the farm;
// the game over off mobile and its restart; the lair's end-of-game screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/antagonist/antagonist.h"
#include "game/core/end/exit_scene.h"
#include "game/core/pause/pause.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/presentation/animations/open_lore_object.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/pages/ui_page_changer.h"
#include "tests/support/game/content_run.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Reads the shipped content straight from the source tree, without starting the engine. A missing
// or malformed file makes the parser throw, which fails the test.
Json ReadJson(const std::string& relative) {
  std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/content/" + relative);
  return Json::parse(in);
}

// The object of a file by its path, and its component of a type.
const Json* FindComponent(const Json& file, const std::string& path, const std::string& type) {
  // The pointer returned leads into the file passed in, so that file has to outlive it; do not
  // pass a temporary.
  for (const Json& object : file["objects"]) {
    std::string full = object.value("name", "");
    // A parent is written as its full path, so one step is enough: parent UI/Pages and name PopUp
    // give UI/Pages/PopUp. Objects without a parent are matched by name alone.
    if (object.contains("parent")) full = object["parent"].get<std::string>() + "/" + full;
    if (full != path || !object.contains("components")) continue;
    for (const Json& component : object["components"])
      if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// True only when the flag is written out and set. A missing component, missing fields or a missing
// flag all count as a fader that follows the time scale.
bool FadesUnscaled(const Json& file, const std::string& path, const std::string& type = "CanvasFader") {
  const Json* fader = FindComponent(file, path, type);
  return fader && fader->contains("fields") && (*fader)["fields"].value("_ignoreTimeScale", false);
}

// Pausing sets the time scale to 0, and a fader that follows it would stand still. The test starts
// from the references the page changer really holds, so it checks the faders in use and not a list
// of names.
TEST(PagesContent, EveryGameSceneHasTheFivePagesAndThePausedFadersIgnoreTheTimeScale) {
  const Json ui = ReadJson("templates/Locations/GameUI.json");
  const Json* changer = FindComponent(ui, "UI/Pages", "UIPageChanger");
  ASSERT_NE(changer, nullptr);
  const Json& pages = (*changer)["fields"]["_pages"];
  for (const char* page : {"Game", "Pause", "Settings", "Hints", "Rate"}) {
    SCOPED_TRACE(page);
    // Indexing a const JSON object with a missing key is undefined, so the key is asserted before
    // it is used below.
    ASSERT_TRUE(pages.contains(page));
    EXPECT_TRUE(FadesUnscaled(ui, pages[page]["$ref"].get<std::string>()));
  }
  // The menu's fader is of another type, so the type has to be given; with the default the lookup
  // would find nothing.
  EXPECT_TRUE(FadesUnscaled(ui, (*changer)["fields"]["_menuFader"]["$ref"].get<std::string>(), "ColorizableCanvasFader"));
  const Json* popUp = FindComponent(ui, "UI/Pages/PopUp", "PopUpPageView");
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(FadesUnscaled(ui, (*popUp)["fields"]["_fader"]["$ref"].get<std::string>()));
  // The end screen belongs to the lair's own scene file and not to the shared template.
  const Json lair = ReadJson("Scenes/Lair.json");
  const Json* end = FindComponent(lair, "EndGame", "EndGameView");
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(FadesUnscaled(lair, (*end)["fields"]["_fader"]["$ref"].get<std::string>()));

  // Every scene with a scene installer is a game scene and carries the template.
  int gameScenes = 0;
  // Each entry of the directory is parsed as a scene, so a new scene is covered without a change
  // here.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRIMFIELD_SOURCE_DIR) + "/content/Scenes")) {
    const Json scene = ReadJson("Scenes/" + entry.path().filename().string());
    // Both facts are collected over all objects first and compared afterwards, because the
    // template may stand before or after the installer in the file.
    bool installer = false, template_ = false;
    for (const Json& object : scene["objects"]) {
      if (object.value("template", "") == "Locations/GameUI") template_ = true;
      for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == "SceneInstaller") {
          installer = true;
          EXPECT_EQ(component["fields"]["_pageChanger"]["$ref"], "UI/Pages") << entry.path();
        }
    }
    if (!installer) continue;
    ++gameScenes;
    EXPECT_TRUE(template_) << entry.path() << " has no in-game pages";
  }
  // Without this, a wrong component name or an empty folder would skip all the scenes and the test
  // would still pass.
  EXPECT_GT(gameScenes, 0);
}

class PagesRun : public ContentRun {
protected:
  // Looked up on each call, so it gives the page changer of the scene that is active now, also
  // after a scene change.
  UIPageChanger& Pages() { return *Find("UI/Pages").GetComponent<UIPageChanger>(); }
  float Alpha(const std::string& page) { return Find("UI/Pages/" + page).GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  // Until a page has faded in and takes clicks.
  bool PageUp(const std::string& page) {
    auto& group = *Find("UI/Pages/" + page).GetComponent<engine::ui::CanvasGroup>();
    // Both conditions are needed: a page may be fully visible before it accepts a click.
    return engine_->RunUntil([&] { return group.Alpha() == 1 && group.Interactable(); }, 120);
  }
};

// A note hides the game page by itself, outside the page changer. The alpha must drop to 0 and
// return to the value it had, while the changer reports no change and still names Game as the
// current page.
TEST_F(PagesRun, AFarmNotePausesTheGameAndHidesThePageWithoutAPageChange) {
  StartFarm();
  Pause& pause = SceneService<Pause>();
  ASSERT_TRUE(engine_->RunUntil([&] { return Alpha("Game") > 0; }, 60));
  const float hud = Alpha("Game");
  int changes = 0;
  Pages().OnStateChanged.Subscribe([&](GamePageType) { ++changes; });
  auto& note = *Find("Note").GetComponent<OpenLoreObject>();
  // Play ends only when the note is closed, so the task is let go and the test follows the note by
  // its effects.
  note.Play().Forget();
  ASSERT_TRUE(engine_->RunUntil([&] { return Alpha("Game") == 0; }, 60));
  EXPECT_TRUE(pause.IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // The time scale is 0 here, so the note can fade in only if its fade does not depend on scaled
  // time.
  ASSERT_TRUE(engine_->RunUntil([&] { return Find("Note").GetComponent<engine::ui::CanvasGroup>()->Alpha() == 1; }, 60));
  Click("Note/Back");
  ASSERT_TRUE(engine_->RunUntil([&] { return Alpha("Game") == hud; }, 60));
  EXPECT_FALSE(pause.IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Game);
}

TEST_F(PagesRun, OffMobileTheLastCatchShowsTheDefaultViewAndItsRestartStartsAgain) {
  StartFarm();
  PlatformSettings& platform = Project().Resolve<PlatformSettings>();
  // The platform is forced before the catch, so that it is already in place when the game over
  // chooses which view to show.
  testing_support::SetField(platform, "_isForcedPlatform", true);
  testing_support::SetField(platform, "_forcedPlatform", Platforms::PC);
  // With a single life left, the next catch is the last one and leads to the game over.
  Project().Resolve<GameState>().SetLifes(1);
  // The antagonist is held during the opening, so the test waits until it is awake before forcing
  // the catch.
  ASSERT_TRUE(RunUntilAntagonistLooksAround());
  SceneService<Antagonist>().MoveToState(EnemyState::CatchPlayer);
  ASSERT_TRUE(engine_->RunUntil([&] { return Find("UI/Pages/Pause/GameOver/Default").ActiveInHierarchy(); }, 300));
  EXPECT_FALSE(Find("UI/Pages/Pause/GameOver/AddLife").ActiveSelf());
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Pause);
  ASSERT_TRUE(PageUp("Pause"));
  // This edition puts the restart behind a video; the channel without the SDK grants it at once.
  engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>().appChannelType = ChannelType::NoAd;
  Click("UI/Pages/Pause/GameOver/Default/Restart");
  EXPECT_TRUE(Find("UI/Pages/Pause/GameOver/Default/AdsPanel").ActiveSelf());
  int loads = 0;
  // Subscribed before the video is asked for, so the load that follows is not missed.
  Project().Resolve<SceneTransfer>().OnSceneLoading.Subscribe([&] { ++loads; });
  Click("UI/Pages/Pause/GameOver/Default/AdsPanel/Watch");
  ASSERT_TRUE(engine_->RunUntil([&] { return loads > 0; }, 120)) << "after the screen darkened twice";
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The run had been set to one life, so full lives show a fresh start and not just the farm
  // loaded again.
  EXPECT_EQ(Project().Resolve<GameState>().Lifes(), Project().Resolve<GameState>().MaxLifes());
}

TEST_F(PagesRun, TheLairsEndScreenShowsThePlayTimeAndItsMenuButtonCompletesTheRun) {
  StartFarm();
  Project().Resolve<SceneTransfer>().Load("Scenes/Lair");
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
  engine_->RunFrames(2);
  auto& view = *Find("EndGame").GetComponent<EndGameView>();
  // 3725.4 seconds is one hour (3600), two minutes (120) and 5.4 seconds; the fraction is dropped,
  // which gives 1h 2m 5s.
  view.Open(3725.4f).Forget();
  EXPECT_EQ(Find("EndGame/Screen/Time").GetComponent<engine::ui::Text>()->GetText(), "1h 2m 5s");
  auto& screen = *Find("EndGame/Screen").GetComponent<engine::ui::CanvasGroup>();
  ASSERT_TRUE(engine_->RunUntil([&] { return screen.Alpha() == 1; }, 120));
  log_->Clear();
  Click("EndGame/Screen/Menu");
  EXPECT_TRUE(SceneService<ExitScene>().IsEnding());
  // On this mobile build the ending's rating dialog may ask first; later lets it go on.
  for (int i = 0; i < 10 && ActiveScene() == "Scenes/Lair"; ++i) {
    engine_->RunFrames(30);
    // The scene is asked for again because it may have changed during the 30 frames, and the
    // lair's pages could then no longer be looked up.
    if (ActiveScene() == "Scenes/Lair" && Pages().CurrentPage() == GamePageType::Rate && PageUp("Rate"))
      Click("UI/Pages/Rate/Later");
  }
  ASSERT_TRUE(RunUntilScene("Scenes/Menu", 600));
}

}  // namespace
}  // namespace game
