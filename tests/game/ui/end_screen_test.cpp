/*
 * Tests the end-of-run screen on a scene built in code: opening with the play time, the menu, rate
 * and store buttons, the records and the sharing of a screenshot. The view is wired to real
 * services, in which ExitScene drives the GameEnder and that one the SceneTransfer, so a click on
 * Menu can be followed up to the loading of the menu scene. The platform's share sheet is replaced
 * by a headless one whose answers the tests set. Fades and scene loads need frames, so the tests
 * run the engine between an action and its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform_services/share_sheet.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/core/end/game_ender.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/ui/end/end_game_view.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

// Fractions are cut off and not rounded: 3725.4 is 1 x 3600 + 2 x 60 + 5.4 and gives 5s, and
// 3599.9 stays at 59m 59s. Hours don't wrap into days, so 25 x 3600 + 61 gives 25h 1m 1s.
TEST(PlayTimeText, HoursMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c : {Case{3725.4f, "1h 2m 5s"}, Case{25 * 3600 + 61, "25h 1m 1s"}, Case{59, "0h 0m 59s"},
                        Case{0, "0h 0m 0s"}, Case{3599.9f, "0h 59m 59s"}}) {
    EXPECT_EQ(FormatPlayTime(c.seconds), c.text) << c.seconds;
  }
}

// Awaits the share and stores its answer, so a test can look at the state before and after it. The
// texture is owned by the share from here on; out is held by reference and must outlive the task.
engine::Task<> ShareInto(ShareResult& out, std::unique_ptr<engine::Texture2D> texture) {
  out = co_await ShareManager::Share("text", std::move(texture));
}

class EndScreenTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The sheet is shared by the whole process. It is reset here and in TearDown so that an answer
    // or a deferral set by one test doesn't reach another.
    engine::ShareSheet::Reset();
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    ender_ = std::make_unique<GameEnder>(Asset<ScenesData>("ScenesData"), *transfer_);
    exit_ = std::make_unique<ExitScene>(*ender_);
    SetField(settings_, "_shareAchievements", std::string("EndGame/Share"));
    SetField(settings_, "_maxCollectables", 12);
    SetField(settings_, "_storeUrl", std::string("https://store.example.com/grimfield"));
    rateUs_ = std::make_unique<RateUs>(settings_, Asset<PlatformSettings>("Mobile"));
    engine::World& world = engine::World::Get();
    root_ = &world.CreateGameObject("End");
    // Tells TearDown whether the root still exists, which the plain pointer can't do after a scene
    // load.
    rootRef_ = root_;
    // Hangs the object under the root, so that it is found as "End/" plus its name by the
    // references read below.
    auto child = [&](const char* name) -> engine::GameObject& {
      return world.CreateGameObject(name, nullptr, &root_->transform());
    };
    auto& music = child("Music").AddComponent<engine::AudioSource>();
    auto& shots = child("Shots").AddComponent<engine::AudioSource>();
    player_ = std::make_unique<SoundsPlayer>(music, shots);
    for (const char* name : {"Rate", "Menu", "Share", "Store"}) child(name).AddComponent<engine::ui::Button>();
    child("Time").AddComponent<engine::ui::Text>();
    auto& screen = child("Screen");
    auto& group = screen.AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible, so an alpha of 1 after opening proves that the fade ran.
    group.SetAlpha(0);
    fader_ = &screen.AddComponent<CanvasFader>();
    SetField(*fader_, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(*fader_, "_duration", 0.5f);
    SetField(*fader_, "_ignoreTimeScale", true);
    auto& camera = child("ShareCamera");
    camera.AddComponent<engine::Camera>();
    auto& shareCamera = camera.AddComponent<ScreenShotCamera>();
    SetField(shareCamera, "_camera", engine::Ref<engine::Camera>(camera.GetComponent<engine::Camera>()));
    auto& recordsObject = child("Records");
    for (const char* name : {"Low", "Hard", "Collectables"})
      world.CreateGameObject(name, nullptr, &recordsObject.transform()).AddComponent<engine::ui::Text>();
    records_ = &recordsObject.AddComponent<RecordsView>();
    ReadFields(*records_, {{"_recordsFields", {{"Low", {{"$ref", "End/Records/Low"}}}, {"Hard", {{"$ref", "End/Records/Hard"}}}}},
                           {"_collectablesNumber", {{"$ref", "End/Records/Collectables"}}}});
    storedRecords_ = std::make_unique<Records>();
    collectables_ = std::make_unique<CollectableSerializer>(settings_);
    records_->Construct(*storedRecords_, *collectables_);
    // The root is inactive while the view is added and its fields are read, so its first
    // activation already sees the buttons and texts. The services follow in Construct.
    root_->SetActive(false);
    view_ = &root_->AddComponent<EndGameView>();
    ReadFields(*view_, {{"_rate", {{"$ref", "End/Rate"}}},
                        {"_menu", {{"$ref", "End/Menu"}}},
                        {"_shareButton", {{"$ref", "End/Share"}}},
                        {"_storeButton", {{"$ref", "End/Store"}}},
                        {"_shareCamera", {{"$ref", "End/ShareCamera"}}},
                        {"_fader", {{"$ref", "End/Screen"}}},
                        {"_time", {{"$ref", "End/Time"}}},
                        {"_recordsView", {{"$ref", "End/Records"}}}});
    root_->SetActive(true);
    // The Id marks which SoundsPlayer is meant, the one registered under the gameplay sound key.
    view_->Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>(*player_), sounds_, *exit_, *rateUs_,
                     settings_);
  }
  void TearDown() override {
    if (rootRef_) engine::Destroy(*root_);  // gone with the scene after a load
    // A frame passes before the services are disposed, so that the destroyed screen goes while
    // what it refers to is still there.
    Engine().RunFrames(1);
    player_->Dispose();
    exit_->KillTasks();
    transfer_->Dispose();
    engine::ShareSheet::Reset();
    CoreTest::TearDown();
  }
  // Expects the name of an existing child that has a Button; the lookup is not checked.
  engine::ui::Button& Button(const char* name) { return *root_->transform().Find(name)->gameObject().GetComponent<engine::ui::Button>(); }
  // Takes a path below the root, such as "Records/Low" for a nested text.
  std::string Text(const char* path) { return root_->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->GetText(); }

  OtherGameSettings settings_;
  SoundsData sounds_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<ExitScene> exit_;
  std::unique_ptr<RateUs> rateUs_;
  std::unique_ptr<SoundsPlayer> player_;
  std::unique_ptr<Records> storedRecords_;
  std::unique_ptr<CollectableSerializer> collectables_;
  engine::GameObject* root_ = nullptr;
  engine::Ref<engine::GameObject> rootRef_;
  CanvasFader* fader_ = nullptr;
  RecordsView* records_ = nullptr;
  EndGameView* view_ = nullptr;
};

// Follows one run from opening to the loaded menu. The time is set at once, while the task
// finishes only with the fade; a second open completes immediately and keeps the first time.
TEST_F(EndScreenTest, ItOpensOnceWithThePlayTimeAndItsMenuButtonCompletesTheRun) {
  engine::Task<> open = view_->Open(3725.4f);
  EXPECT_EQ(Text("Time"), "1h 2m 5s");
  EXPECT_FALSE(open.IsCompleted());
  // Enough frames for the fade of 0.5 s to finish.
  Engine().RunFrames(40);
  EXPECT_TRUE(open.IsCompleted());
  EXPECT_EQ(fader_->CurrentAlpha(), 1);
  EXPECT_TRUE(view_->Open(10).IsCompleted()) << "a second open does nothing";
  EXPECT_EQ(Text("Time"), "1h 2m 5s");

  // As the episode's end does, a step of the ending closes the screen.
  struct CloseStep : IEndGameAnimation {
    CloseStep(EndGameView& view, CanvasFader& fader) : view(view), fader(fader) {}
    // Runs as a step of the ending and notes the state right after the awaited Close, because the
    // scene may be gone by the time the test could look.
    engine::Task<> EndGame(EndGameType type) override {
      ended = type;
      co_await view.Close();
      alphaAfterClose = fader.CurrentAlpha();
      stillOpened = view.IsOpened();
    }
    EndGameView& view;
    CanvasFader& fader;
    // The starting values differ from the expected ones (EndGame, 0 and true), so a step that
    // never ran can't pass the checks.
    EndGameType ended = EndGameType::Abduct;
    float alphaAfterClose = -1;
    bool stillOpened = false;
  } close(*view_, *fader_);
  // Added before the click, because the ending begins inside it. The object lives on the test's
  // stack and is only pointed to.
  exit_->Add(&close, 0);
  Button("Menu").onClick.Invoke();
  // Both buttons are locked by the click, so the ending can't be started twice.
  EXPECT_FALSE(Button("Menu").Interactable());
  EXPECT_FALSE(Button("Rate").Interactable());
  EXPECT_TRUE(exit_->IsEnding()) << "the completed-run ending has begun";
  EXPECT_EQ(close.ended, EndGameType::EndGame);
  int loads = 0;
  // Subscribing after the click is early enough: the load waits for the steps, and the closing
  // fade takes several frames.
  transfer_->OnSceneLoading.Subscribe([&] { ++loads; });
  ASSERT_TRUE(Engine().RunUntil([&] { return loads > 0; }, 120)) << "the menu loads after the steps";
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Menu");
  EXPECT_EQ(close.alphaAfterClose, 0);
  EXPECT_TRUE(close.stillOpened) << "a closed screen stays opened for the scene";
}

// A rating given here is reported with EndGame as its place and uses up the offer, so CanShowRate
// turns false. The store button is separate and opens the address from the settings.
TEST_F(EndScreenTest, TheRateButtonRatesFiveFromTheEndScreen) {
  Button("Rate").onClick.Invoke();
  EXPECT_TRUE(log_->Contains("Analytics: rate_us=EndGame"));
  EXPECT_FALSE(rateUs_->CanShowRate());
  Button("Store").onClick.Invoke();
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://store.example.com/grimfield");
}

// A difficulty without a record shows a dash. The total of 12 comes from the settings, and the
// texts change only when SetRecords is called after the new values are stored.
TEST_F(EndScreenTest, RecordsShowTheBestTimesAndTheCollectablesFound) {
  storedRecords_->SetRecord(3725.4f, Difficulty::Hard);
  collectables_->CollectedCount = 3;
  records_->SetRecords();
  EXPECT_EQ(Text("Records/Low"), "-");
  EXPECT_EQ(Text("Records/Hard"), "1h 2m 5s");
  EXPECT_EQ(Text("Records/Collectables"), "3/12");
}

TEST_F(EndScreenTest, AShareSendsTheScreenshotAndReportsTheAnswer) {
  // The answer is set before the share, so the sheet replies as soon as it is asked.
  engine::ShareSheet::Headless().SetAnswer({engine::ShareOutcome::Shared, "Messenger"});
  view_->OnShareCliced();
  Engine().RunFrames(2);  // the screenshot waits for the end of the frame
  const auto& requests = engine::ShareSheet::Headless().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].imagePath, engine::Files::FullPath("Image.png"));
  EXPECT_TRUE(log_->Contains("Analytics: share_achievements_end_game_Shared=Messenger"));
  EXPECT_EQ(Text("Records/Collectables"), "0/12") << "the records are refreshed before each share";
  const std::optional<std::string> png = engine::Files::ReadAll("Image.png");
  ASSERT_TRUE(png);
  // The PNG header gives the picture's size: 1024 x 1024.
  auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>((*png)[at]) << 24) | (static_cast<unsigned char>((*png)[at + 1]) << 16) |
           (static_cast<unsigned char>((*png)[at + 2]) << 8) | static_cast<unsigned char>((*png)[at + 3]);
  };
  EXPECT_EQ(word(16), 1024);
  EXPECT_EQ(word(20), 1024);
}

// The deferred sheet leaves the share waiting, so the weak reference can show that the texture is
// alive until the answer and gone right after it.
TEST_F(EndScreenTest, TheSharedTextureLivesUntilTheShareSheetAnswersAndIsFreedThen) {
  engine::ShareSheet::Headless().SetDeferred(true);
  auto texture = std::make_unique<engine::Texture2D>(8, 8);
  engine::Ref<engine::Texture2D> watched(texture.get());
  ShareResult result{engine::ShareOutcome::Unknown, "none"};
  engine::Task<> share = ShareInto(result, std::move(texture));
  // No frame has been run: the share reaches the sheet within the first call and only then waits.
  ASSERT_EQ(engine::ShareSheet::Headless().PendingCount(), 1u);
  EXPECT_TRUE(watched) << "held while the sheet is open";
  engine::ShareSheet::Headless().AnswerPending({engine::ShareOutcome::NotShared, "Mail"});
  EXPECT_FALSE(watched) << "freed once the sheet answered";
  ASSERT_TRUE(share.IsCompleted());
  EXPECT_EQ(result.result, engine::ShareOutcome::NotShared);
  EXPECT_EQ(result.target, "Mail");
}

// A null texture can't be saved, so the share ends at once with NotShared and an error in the log,
// and the sheet is never opened. The result starts as Unknown to show that it was really written.
TEST_F(EndScreenTest, AnImageThatCannotBeWrittenIsNotShared) {
  ShareResult result{engine::ShareOutcome::Unknown, "none"};
  engine::Task<> share = ShareInto(result, nullptr);
  ASSERT_TRUE(share.IsCompleted());
  EXPECT_EQ(result.result, engine::ShareOutcome::NotShared);
  EXPECT_TRUE(engine::ShareSheet::Headless().Requests().empty());
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "could not be written"));
}

}  // namespace
}  // namespace game
