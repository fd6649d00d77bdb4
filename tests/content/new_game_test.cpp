// The game's own content, run in process: boot, menu, a new game into the farm,
// back to the menu and into the farm again, and travel from the farm.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/modules/register_engine_types.h"
#include "engine/platform/files.h"
#include "engine/render/quality_settings.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "game/antagonist/antagonist.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/utils/timer.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/register_game_types.h"
#include "game/composition/scenes/level_starter.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/clear_time_counter.h"
#include "game/ui/hints/hints_system.h"
#include "game/core/narrator/states_extension.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/game_ender.h"
#include "game/core/pause/pause.h"
#include "game/core/progress/game_progress.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/ui/scene_icons.h"
#include "game/ui/start_game.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

using engine::LogLevel;

// Runs from the boot scene into the menu. The container is asserted non-null before anything is
// resolved from it, so if it was not built the test stops there.
TEST_F(ContentRun, TheMenuBuildsTheProjectContainerNotTheBootScene) {
  EXPECT_EQ(ActiveScene(), "Scenes/Boot");
  EXPECT_EQ(engine_->Scenes().ProjectContainer(), nullptr);
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ASSERT_NE(engine_->Scenes().ProjectContainer(), nullptr);
  EXPECT_EQ(Project().Resolve<SceneTransfer>().CurrentScene(), "Scenes/Menu");
  EXPECT_FALSE(log_->Contains("Loading not from menu"));
  // Nothing has been saved at this point, so there is no run to continue; the next test sees the
  // same flag turn true once the farm has been entered.
  EXPECT_FALSE(Project().Resolve<GameProgress>().CanContinue);
}

// Follows a new game from the click to what it leaves behind: the log lines, the files of the run,
// the flag that lets the menu offer it again, and where the two bodies stand. No save is asked for
// here, so the files come from entering the farm.
TEST_F(ContentRun, NewGameStartsTheFarmInItsFirstStateAndSavesTheRun) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // Two more frames run after the scene becomes active, so the checks below look at a farm that
  // has been updated and not one that has just loaded.
  engine_->RunFrames(2);

  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Analytics: Farm_state=Start"));
  EXPECT_TRUE(log_->Contains("Save game progress"));
  // The record is compared as one whole string, so the order of the keys counts as well as their
  // values. A field added to the saved state, renamed or moved has to be changed here too.
  EXPECT_EQ(SavedRunRecord(),
            R"({"Data":{"Lifes":3,"AdditionalLifes":0,"CanSeePlayer":true,"IsAbducted":false,"Scene":"Scenes/Farm","Difficulty":1,"AbductionType":0}})");
  EXPECT_TRUE(engine::Files::Exists("GameProgress/SceneStates.gd"));
  EXPECT_TRUE(engine::Files::Exists("GameProgress/GameTime.gd"));
  EXPECT_TRUE(Project().Resolve<GameProgress>().CanContinue);

  // The plot state placed both bodies; the player is held there during the opening
  // cut-scene, at whose end the antagonist wakes.
  EXPECT_EQ(SceneService<Player>().Position(), (engine::Vector3{0, 0, 0}));
  // The antagonist stands on the navigation mesh at its spawn.
  const engine::Vector3 antagonist = SceneService<Antagonist>().Position();
  // The distance may be up to 0.01, unlike the exact comparison for the player above, because the
  // navigation mesh settles where the antagonist stands.
  EXPECT_NEAR(engine::math::Distance(antagonist, engine::Vector3{0, 0, 18}), 0, 0.01f);
  EXPECT_TRUE(RunUntilAntagonistLooksAround());
  EXPECT_FALSE(log_->Contains(LogLevel::Error, "Exception"));
}

// Goes round the loop twice and counts the events of the scene transfer. The transfer comes from
// the project container, so one reference and its subscriptions serve for all the scene changes in
// the test.
TEST_F(ContentRun, FarmToMenuToFarmAgainThroughSceneTransfer) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  auto& transfer = Project().Resolve<SceneTransfer>();
  int loaded = 0, gameSceneLoading = 0;
  // Subscribed after the farm has loaded, so the counts start from zero there: the menu makes
  // loaded 1 and leaves gameSceneLoading at 0, and the second farm then makes gameSceneLoading 1.
  transfer.OnSceneLoaded.Subscribe([&] { ++loaded; });
  transfer.OnGameSceneLoading.Subscribe([&] { ++gameSceneLoading; });

  Project().Resolve<GameEnder>().EndGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  engine_->RunFrames(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(gameSceneLoading, 0);
  EXPECT_EQ(transfer.CurrentScene(), "Scenes/Menu");

  // The first new game logged the farm's Start state too, so without clearing the log the check
  // below would pass on that old line.
  log_->Clear();
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  EXPECT_EQ(gameSceneLoading, 1);
  EXPECT_TRUE(log_->Contains("Clear game progress"));
  EXPECT_TRUE(log_->Contains("Analytics: Farm_state=Start"));
  EXPECT_TRUE(RunUntilAntagonistLooksAround());
  // The time scale belongs to the engine and not to a scene, so a pause left behind by the ended
  // run would show here in the new one.
  EXPECT_EQ(engine_->TimeScale(), 1.0f);
}

// The travel is done through the map icon, as a player does it: the plot's state makes the icon
// available, and its click loads the lair. The farm's state is then read from the project's
// episode data, since the farm scene itself has been left.
TEST_F(ContentRun, TravelFromTheFarmToTheLairMovesTheFarmOn) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);

  // The story opens the gates: the travel map now offers the lair.
  auto* plot = engine_->GetWorld().FindObject("Plot")->GetComponent<FarmInitializer>();
  plot->ChangeState(FarmState::OpenGates);
  auto* lair = engine_->GetWorld().FindObject("UI/TravelMap/Lair")->GetComponent<SceneIcon>();
  // Checked before the click, so that a wrong plot state fails here and not later as a scene that
  // does not load in time.
  ASSERT_TRUE(lair->IsAvailable());
  lair->Click();
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
  engine_->RunFrames(2);

  auto& states = Project().Resolve<EPOneData>();
  EXPECT_EQ(states.LairState(), LairState::Start);
  EXPECT_EQ(states.FarmState(), FarmState::ReturnLocation);
  EXPECT_TRUE(log_->Contains("Analytics: Lair_state=Start"));
  // Entering the farm had saved the scene as Scenes/Farm, so finding the lair here shows that the
  // travel saved the run again.
  EXPECT_NE(SavedRunRecord().find(R"("Scene":"Scenes/Lair")"), std::string::npos);
}

// The two clicks come with no frame between them, so the second arrives while the first start is
// still under way. It must neither clear the progress again nor ask for a second load.
TEST_F(ContentRun, OnlyTheFirstStartOfTheMenuCounts) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ClickNewGame();
  EXPECT_FALSE(log_->Contains(LogLevel::Error, "The scene is already loading"));
  int clears = 0;
  // Contains would not tell one clearing from two, so the matching lines are counted: each
  // comparison adds 1 when the text is equal and 0 otherwise.
  for (const auto& line : log_->Lines()) clears += line.text == "Clear game progress";
  EXPECT_EQ(clears, 1);
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
}

// Saves a farm that has moved on to OpenGates, goes back to the menu and continues. A new game
// starts the farm in Start, so finding OpenGates at the end shows that the state came from the
// saved run.
TEST_F(ContentRun, ContinueLoadsTheSavedRunAndTheSceneItWasSavedIn) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  engine_->GetWorld().FindObject("Plot")->GetComponent<FarmInitializer>()->ChangeState(FarmState::OpenGates);
  // The save has to come after the change of state and before the run is ended, so that the files
  // hold OpenGates.
  Project().Resolve<GameProgress>().Save();
  Project().Resolve<GameEnder>().EndGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ASSERT_TRUE(Project().Resolve<GameProgress>().CanContinue);

  // The flag is set before the start is asked for, because it tells the entry into the scene that
  // this is a continued run.
  Project().Resolve<GameState>().Continue = true;
  SceneService<StartGame>().Continue();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  // This is the last of the seven serializers in the order checked further down, so its line shows
  // that loading got as far as that one.
  EXPECT_TRUE(log_->Contains("Success loaded game::ClearTimeCounter"));
  EXPECT_EQ(engine_->GetWorld().FindObject("Plot")->GetComponent<FarmInitializer>()->CurrentState, FarmState::OpenGates);
}

// Sets the flag and loads the farm directly through the transfer, without the menu's start. A new
// game saves on entering the farm; with the flag set, the same entry must write nothing.
TEST_F(ContentRun, ContinuingARunDoesNotSaveOnEnteringItsScene) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  Project().Resolve<GameState>().Continue = true;
  log_->Clear();
  Project().Resolve<SceneTransfer>().Load("Scenes/Farm");
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  EXPECT_FALSE(log_->Contains("Save game progress"));
  // No run was started in this test, so the file could exist only if entering the scene had
  // written it.
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
}

TEST_F(ContentRun, TheSceneEntryForwardsTheApplicationGoingToTheBackground) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  auto* starter = engine_->GetWorld().FindObject("LevelStarter")->GetComponent<LevelStarter>();
  // Values are kept in the order they arrive, repeats included. Going to the background gives true
  // twice, for the focus and for the pause, so a subscriber must accept the same value twice in a
  // row.
  std::vector<bool> paused;
  starter->OnApplicationPaused.Subscribe([&](bool p) { paused.push_back(p); });
  engine_->SimulateBackground(5);
  // Focus lost, paused, resumed, focus back.
  EXPECT_EQ(paused, (std::vector<bool>{true, true, false, false}));
}

// Pins down which services the project container gives out, under which names and in which order,
// and which of them the menu scene's container must not have. A change to the registrations that
// moves a serializer fails here.
TEST_F(ContentRun, TheProjectContainerHoldsTheRunServicesInTheirOrder) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  std::vector<IProgressSerializer*> participants = Project().ResolveAll<IProgressSerializer>();
  // The object states are handed only to their consumers (the coordinator gets
  // them first: the run-files test below sees the order of all seven).
  EXPECT_EQ(Project().TryResolve<StateSerializer>(), nullptr);
  EXPECT_EQ(Project().TryResolve<CollectableSerializer>(), nullptr);
  // An assertion and not an expectation, because the lines below index the list up to 6.
  ASSERT_EQ(participants.size(), 7u);
  // Comparing addresses checks two things: the position in the list, and that the list holds the
  // same single instance that resolving by its own type gives. The cast makes both sides the same
  // interface pointer.
  EXPECT_EQ(participants[0], static_cast<IProgressSerializer*>(&Project().Resolve<ItemsTracking>()));
  EXPECT_EQ(participants[1], static_cast<IProgressSerializer*>(&Project().Resolve<TransportableTracking>()));
  EXPECT_EQ(participants[2], static_cast<IProgressSerializer*>(&Project().Resolve<EPOneData>()));
  EXPECT_EQ(participants[3], static_cast<IProgressSerializer*>(&Project().Resolve<GameState>()));
  EXPECT_EQ(participants[4], static_cast<IProgressSerializer*>(&Project().Resolve<StatesExtension>()));
  EXPECT_EQ(participants[5], static_cast<IProgressSerializer*>(&Project().Resolve<HintsSystem>()));
  EXPECT_EQ(participants[6], static_cast<IProgressSerializer*>(&Project().Resolve<ClearTimeCounter>()));

  auto* gameplay = &Project().Resolve<SoundsPlayer>("GameplayMusic");
  auto* menu = &Project().Resolve<SoundsPlayer>("MenuMusic");
  EXPECT_NE(gameplay, menu);
  // Each has its own music source; both share the one-shot source.
  EXPECT_EQ(gameplay->MusicSource()->gameObject().Name(), "GameplayMusic");
  EXPECT_EQ(menu->MusicSource()->gameObject().Name(), "MenuMusic");
  // Both players are registered under a name, so asking for the type without one finds nothing; a
  // consumer has to say which of the two it wants.
  EXPECT_EQ(Project().TryResolve<SoundsPlayer>(), nullptr);
  EXPECT_EQ(Project().Resolve<Timer>("PauseTimer").MaxTime(), 15000);
  EXPECT_EQ(Project().Resolve<Timer>("TasksTimer").MaxTime(), 300000);
  // Each plot is visible only to its initializer and the episode's rules.
  EXPECT_EQ(Project().TryResolve<FarmPlot>(), nullptr);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);

  // The menu has no gameplay services.
  engine::di::Container& menuScene = *engine_->Scenes().ActiveScene()->Container();
  // Absence is the expected result, so these use TryResolve, which gives null. StartGame, found in
  // the same container below, shows that the nulls do not come from an empty container.
  EXPECT_EQ(menuScene.TryResolve<Pause>(), nullptr);
  EXPECT_EQ(menuScene.TryResolve<ExitScene>(), nullptr);
  EXPECT_EQ(menuScene.TryResolve<Travel>(), nullptr);
  EXPECT_NE(menuScene.TryResolve<StartGame>(), nullptr);
}

}  // namespace
}  // namespace game
