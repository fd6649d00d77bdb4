// The episode's end on the lair's content: from a hand-made save with the lair
// in its final state the end interaction completes the run once, plays the end
// cut-scene and shows the end screen with the time played before the
// completion; the screen's menu button leaves through the exit queue, whose
// step of the end closes the screen last. Before the final state a use only
// shows its refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/format.h"
#include "engine/platform/files.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/base/serialization/save_file_format.h"
#include "game/composition/mechanisms/end_game_interaction.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/pause/pause.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/pages/ui_page_changer.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class EndGameRun : public ContentRun {
protected:
  EndGameInteraction& End() { return *Find("Objects/EndGame").GetComponent<EndGameInteraction>(); }
  EndGameView& Screen() { return *Find("EndGame").GetComponent<EndGameView>(); }
  float ScreenAlpha() { return Find("EndGame/Screen").GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  void Use() { End().Interact(SceneService<Player>()); }
  std::string Saved(const std::string& folder, const std::string& key) {
    auto bytes = engine::Files::ReadAll(folder + "/" + key + ".gd");
    if (!bytes) return "(none)";
    std::string_view text;
    std::string error;
    return DecodeSaveFile(*bytes, text, error) ? std::string(text) : "(damaged)";
  }
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << text;
    text.replace(at, from.size(), to);
  }
  void Rewrite(const std::string& key, const std::string& from, const std::string& to) {
    std::string text = SavedProgress(key);
    Replace(text, from, to);
    ASSERT_TRUE(engine::Files::WriteAtomic("GameProgress/" + key + ".gd", EncodeSaveFile(text)));
  }
  // A run saved on the farm, rewritten by hand: the run stands in the lair, whose
  // story is at its end, after 1 h 2 min 5.5 s of play; then the menu's continue.
  void ContinueInTheFinalLair() {
    StartFarm();
    Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    Rewrite("SceneStates", R"("LairState":0)", R"("LairState":2)");
    Rewrite("GameState", R"("Scene":"Scenes/Farm")", R"("Scene":"Scenes/Lair")");
    ASSERT_TRUE(engine::Files::WriteAtomic("GameProgress/GameTime.gd", EncodeSaveFile(R"({"Data":3725.5})")));
    log_->Clear();
    Click("Canvas/Main/Continue");
    ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
    ASSERT_TRUE(engine_->RunUntil([&] { return log_->Contains("LairFinal"); }, 60));
    engine_->RunFrames(2);
  }
};

// A step of the exit queue that notes whether the end screen still shows when it runs.
struct QueueStep : IEndGameAnimation {
  std::function<float()> alpha;
  float seen = -1;
  engine::Task<> EndGame(EndGameType) override {
    seen = alpha();
    return engine::Task<>::CompletedTask();
  }
};

TEST_F(EndGameRun, TheFinalLairsEndCompletesTheRunOnceAndLeavesThroughTheScreen) {
  ContinueInTheFinalLair();
  bool note = false;
  for (INote* n : engine_->Scenes().ActiveScene()->Container()->ResolveAll<INote>())
    note = note || n == static_cast<INote*>(&End());
  EXPECT_TRUE(note) << "the end is bound as a note, so that its screen pauses the game";
  ASSERT_TRUE(End().IsInitialized());
  ASSERT_TRUE(End().IsCompleted());
  const float played = Project().Resolve<ClearTimeCounter>().GameTime;
  ASSERT_GE(played, 3725.5f);
  Use();
  EXPECT_FALSE(Find("Objects/EndGame/Refused").ActiveSelf());
  // Stored at once: the difficulty completed, the time before the completion as its record, the run cleared.
  const std::string completed = Saved("CompleteGame", "CompleteGame");
  const std::string records = Saved("Records", "Records");
  EXPECT_EQ(completed, R"({"Data":["Low"]})");
  EXPECT_EQ(records, engine::Format(R"({{"Data":[{{"CleanTime":{0},"Difficulty":1}}]}})", played));
  EXPECT_EQ(Project().Resolve<ClearTimeCounter>().GameTime, 0) << "the completion cleared the run";
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
  // The end cut-scene plays first.
  EXPECT_FALSE(Screen().IsOpened());
  ASSERT_TRUE(engine_->RunUntil([&] { return Screen().IsOpened(); }, 240));
  EXPECT_TRUE(Find("Objects/EndGame/Cutscene/Played").ActiveSelf());
  EXPECT_EQ(Find("EndGame/Screen/Time").GetComponent<engine::ui::Text>()->GetText(), "1h 2m 5s");
  EXPECT_TRUE(SceneService<Pause>().IsPause()) << "the screen opens as a note";
  ASSERT_TRUE(engine_->RunUntil([&] { return ScreenAlpha() == 1; }, 120));

  // A second use stores nothing.
  Use();
  engine_->RunFrames(5);
  EXPECT_EQ(Saved("CompleteGame", "CompleteGame"), completed);
  EXPECT_EQ(Saved("Records", "Records"), records);
  EXPECT_FALSE(Find("Objects/EndGame/Refused").ActiveSelf());
  // Other endings pass the end's step at once, leaving the screen up.
  EXPECT_TRUE(End().EndGame(EndGameType::Menu).IsCompleted());
  EXPECT_EQ(ScreenAlpha(), 1);

  // The menu button: every other step first, the screen closed last, then the menu.
  QueueStep step;
  step.alpha = [this] { return ScreenAlpha(); };
  SceneService<ExitScene>().Add(&step, 0);
  float alphaAtLoad = -1;
  Project().Resolve<SceneTransfer>().OnSceneLoading.Subscribe([&] { alphaAtLoad = ScreenAlpha(); });
  Click("EndGame/Screen/Menu");
  // The ending's rating dialog may ask first; later lets it go on.
  for (int i = 0; i < 10 && ActiveScene() == "Scenes/Lair" && alphaAtLoad < 0; ++i) {
    engine_->RunFrames(30);
    auto& pages = *Find("UI/Pages").GetComponent<UIPageChanger>();
    if (ActiveScene() == "Scenes/Lair" && pages.CurrentPage() == GamePageType::Rate) {
      auto& rate = *Find("UI/Pages/Rate").GetComponent<engine::ui::CanvasGroup>();
      if (engine_->RunUntil([&] { return rate.Alpha() == 1 && rate.Interactable(); }, 120)) Click("UI/Pages/Rate/Later");
    }
  }
  ASSERT_TRUE(RunUntilScene("Scenes/Menu", 600));
  EXPECT_EQ(step.seen, 1) << "the step of priority 0 ran while the screen still showed";
  EXPECT_EQ(alphaAtLoad, 0) << "the screen was closed before the menu loaded";
  EXPECT_EQ(Saved("Records", "Records"), records);
}

TEST_F(EndGameRun, BeforeTheFinalStateTheEndOnlyRefuses) {
  StartFarm();
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Lair"});
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
  engine_->RunFrames(2);
  EXPECT_FALSE(End().IsCompleted());
  Use();
  EXPECT_TRUE(Find("Objects/EndGame/Refused").ActiveSelf());
  engine_->RunFrames(180);
  EXPECT_FALSE(Screen().IsOpened());
  EXPECT_FALSE(engine::Files::Exists("CompleteGame/CompleteGame.gd"));
  EXPECT_FALSE(engine::Files::Exists("Records/Records.gd"));
  EXPECT_TRUE(engine::Files::Exists("GameProgress/GameState.gd"));
}

}  // namespace
}  // namespace game
