// The location states over a scene built in the test: their starts, entries
// and the scene events they answer, and the lair's abduction rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/platform_settings.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/plot/farm_states.h"
#include "game/composition/plot/lair_states.h"
#include "game/composition/plot/treehouse_states.h"
#include "game/core/settings/game_settings.h"
#include "tests/support/game/catch_doubles.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/hints_model.h"
#include "tests/support/game/player_rig.h"
#include "tests/support/game/rate_dialog.h"
#include "tests/support/game/scene_capture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

// Keeps each requested state in order, so a test can check the latest one or prove that no other
// was sent.
struct RecordingAntagonist : IStateSwitcher<EnemyState> {
  void MoveToState(EnemyState state) override { states.push_back(state); }
  std::vector<EnemyState> states;
};

// Holds the services a location state needs and builds states as children of a plot object from
// JSON fields. A test adds its states, gives them their own services, switches them on and then
// initializes them.
class LocationStatesTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    ScenesData& scenes = Asset<ScenesData>("ScenesData");
    data_ = std::make_unique<EPOneData>();
    farm_ = std::make_unique<FarmPlot>(*data_);
    lair_ = std::make_unique<LairPlot>(*data_);
    treehouse_ = std::make_unique<TreehousePlot>(*data_);
    // The run stores are built on this transfer, and the capture on both, so the three are created
    // in this order.
    transfer_ = std::make_unique<SceneTransfer>(scenes, nullptr);
    run_ = std::make_unique<testing_support::RunStores>(*transfer_, scenes);
    capture_ = std::make_unique<testing_support::SceneCapture>(*transfer_, *run_);
    settings_ = std::make_unique<GameSettings>(Asset<DifficultyData>("DifficultyData"),
                                               Asset<GraphicsData>("GraphicsData"), Asset<PlatformSettings>("Mobile"));
    gameState_ = std::make_unique<GameState>(*settings_, *transfer_, scenes);
    exitScene_ = std::make_unique<ExitScene>(run_->ender);
    player_ = std::make_unique<testing_support::PlayerRig>();
    auto& world = Engine().GetWorld();
    // The common fields of AddState refer to "Spawn" and "Map" by name, so both objects must exist
    // before a state is added.
    world.CreateGameObject("Spawn");
    switcher_ = &world.CreateGameObject("Map").AddComponent<SceneIconSwitcher>();
    switcher_->Construct(*transfer_);
  }
  // The capture goes before the run stores it was built on, and both go before the transfer is
  // disposed. The player rig, the rate dialog and the hints model are released before the base
  // class tears down.
  void TearDown() override {
    capture_.reset();
    run_.reset();
    transfer_->Dispose();
    player_.reset();
    rate_.reset();
    model_.reset();
    CoreTest::TearDown();
  }

  // A state component of the initializer `plot`, with the common fields and the given ones, injected.
  template <class S>
  S& AddState(engine::GameObject& plot, const char* name, engine::Json fields) {
    // Being a child of the plot gives the state a path such as "Plot/Start", which the
    // initializer's state table uses to find it.
    auto& go = Engine().GetWorld().CreateGameObject(name, nullptr, &plot.transform());
    // The state is returned still inactive: the caller gives it its own services first and then
    // activates it.
    go.SetActive(false);
    auto& state = go.AddComponent<S>();
    // The fields are a copy, so adding the common ones leaves the caller's JSON alone. A given
    // field with one of these names is overwritten.
    fields["PlotInitializer"] = {{"$ref", plot.Name()}};
    fields["_playerSpawnPoint"] = {{"$ref", "Spawn"}};
    // The antagonist has one spawn point, the same one as the player.
    fields["_antagonistSpawnPoints"] = engine::Json::array({{{"$ref", "Spawn"}}});
    fields["_sceneIconSwitcher"] = {{"$ref", "Map"}};
    fields["_availableScenes"] = engine::Json::array();
    ReadFields(state, fields);
    // Called through the base by name, because a state with its own Construct hides the base one.
    // The state type picks the right base, and the state's own Construct is left to the test.
    state.BaseState<typename S::StateType>::Construct(capture_->loader, *player_->player, antagonist_, otherSettings_);
    return state;
  }
  // The plot object with its initializer, inactive.
  template <class TInitializer>
  engine::GameObject& Plot() {
    // The name matters: the states refer back to their initializer through it, so two plots alive
    // at once would be ambiguous.
    auto& plot = Engine().GetWorld().CreateGameObject("Plot");
    plot.SetActive(false);
    plot.AddComponent<TInitializer>();
    return plot;
  }
  template <class C>
  C& Make(const std::string& name) {
    // The object is active at once, so the component is live before a test sets anything on it.
    // Where that matters, the tests switch the object off first.
    return Engine().GetWorld().CreateGameObject(name).AddComponent<C>();
  }

  // The order of declaration counts, as members are destroyed in reverse: the plots go before the
  // data they were built on, and the game state before its settings and transfer.
  std::unique_ptr<EPOneData> data_;
  std::unique_ptr<FarmPlot> farm_;
  std::unique_ptr<LairPlot> lair_;
  std::unique_ptr<TreehousePlot> treehouse_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<testing_support::RunStores> run_;
  std::unique_ptr<testing_support::SceneCapture> capture_;
  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<GameState> gameState_;
  std::unique_ptr<ExitScene> exitScene_;
  std::unique_ptr<testing_support::PlayerRig> player_;
  SceneIconSwitcher* switcher_ = nullptr;
  RecordingAntagonist antagonist_;
  OtherGameSettings otherSettings_;
  // "P" of the prologue set, visible; "M" of the main-game set, locked; both in the run.
  std::unique_ptr<hints_test::HintsModel> model_;
  // The sets only refer to the hints, which the model owns, so the sets are usable as long as
  // model_ is. A second call replaces the model and the hints in it.
  HintsSystem& HintSets(HintDataSet& prologue, HintDataSet& main) {
    model_ = std::make_unique<hints_test::HintsModel>();
    SetField(prologue, "_hints", std::vector<engine::Ref<HintData>>{&model_->Add("P")});
    SetField(main, "_hints", std::vector<engine::Ref<HintData>>{&model_->Add("M", HintsTab::Tasks, VisualizationType::Locked)});
    model_->system->Clear();
    return *model_->system;
  }
  GameplayRateVisualizer& Rate() {
    // Made on first use and then shared, so repeated calls within one test reach the same
    // visualizer and whatever has been queued on it.
    if (!rate_) rate_ = std::make_unique<testing_support::RateDialog>(platform_);
    return *rate_->visualizer;
  }
  // Declared before rate_, which is built on it, and so destroyed after it.
  PlatformSettings platform_;
  std::unique_ptr<testing_support::RateDialog> rate_;
};


TEST_F(LocationStatesTest, TheFarmStartsLockedAndTheClosedEggBoxOpensTheGates) {
  auto& plot = Engine().GetWorld().CreateGameObject("Plot");
  plot.SetActive(false);
  auto& initializer = plot.AddComponent<FarmInitializer>();
  auto& box = Make<OpenEggsBox>("Box");
  auto& gate = Make<TwoSideDoor>("Gate");
  auto& basket = Make<PutBasketListener>("Basket");
  HintDataSet prologue, main;
  HintsSystem& hints = HintSets(prologue, main);
  auto& start = AddState<FarmStart>(plot, "Start", {{"_openBox", {{"$ref", "Box"}}}, {"_gate", {{"$ref", "Gate"}}},
                                                     {"_basketListener", {{"$ref", "Basket"}}}, {"_openables", engine::Json::array()}});
  SetField(start, "_prologueHints", engine::Ref<HintDataSet>(&prologue));
  SetField(start, "_mainGameHints", engine::Ref<HintDataSet>(&main));
  // The hints system is given before the plot is switched on, so the state has it when it becomes
  // active.
  start.Construct(hints);
  auto& gates = AddState<FarmUnlockGate>(plot, "Gates", {{"_gate", {{"$ref", "Gate"}}}});
  gates.Construct(hints);
  AddState<FarmReturn>(plot, "Return", {});
  // The state table names its components by path, so it is read only after all three children
  // exist.
  ReadFields(initializer, {{"_states", {{"Start", {{"$ref", "Plot/Start"}}}, {"OpenGates", {{"$ref", "Plot/Gates"}}},
                                        {"ReturnLocation", {{"$ref", "Plot/Return"}}}}}});
  initializer.Construct(*farm_);
  // The box is made unavailable first, so finding it available later proves that the start state
  // did it.
  box.SetIsAvailable(false);
  plot.SetActive(true);
  // AddState switched each child off by itself, so activating the plot alone would not wake them.
  // The return state is never entered in this test and stays off.
  for (auto* c : {&start.gameObject(), &gates.gameObject()}) c->SetActive(true);
  Engine().Step();

  initializer.Initialize();
  EXPECT_EQ(gate.StateTitle(), OpeningState::Locked);
  EXPECT_TRUE(box.IsAvailable());
  EXPECT_TRUE(basket.IsAvailable());
  // The start shows the prologue hint with all three of its opening flags set, and leaves the
  // main-game hint locked with none.
  EXPECT_EQ(model_->State("P")->VisualizationType(), VisualizationType::Visible);
  EXPECT_EQ(model_->State("P")->Opening(), (HintOpening{true, true, true}));
  EXPECT_EQ(model_->State("M")->VisualizationType(), VisualizationType::Locked);
  EXPECT_EQ(model_->State("M")->Opening(), HintOpening{});
  EXPECT_TRUE(log_->Contains("FarmStart"));

  // Closing the box is what moves the plot on. The gate goes from Locked to Closed: it can now be
  // opened, but it does not open by itself.
  box.OnClose.Raise();
  EXPECT_EQ(initializer.CurrentState, FarmState::OpenGates);
  EXPECT_EQ(gate.StateTitle(), OpeningState::Closed);
  EXPECT_FALSE(log_->Contains("FarmUnlockGate"));  // the entry does not log
}

TEST_F(LocationStatesTest, OnlyAnAvailableLocationOnTheSelectorMovesTheHintsOn) {
  auto& plot = Plot<FarmInitializer>();
  auto& selector = Make<SceneSelector>("Selector");
  auto& icon = Make<SceneIcon>("Icon");
  HintDataSet prologue, main;
  HintsSystem& hints = HintSets(prologue, main);
  int batches = 0;
  // Counts update batches rather than hints, so it shows both that something changed and how many
  // times the handler ran.
  hints.OnHintsUpdated.Subscribe([&] { ++batches; });
  auto& gates = AddState<FarmUnlockGate>(plot, "Gates", {{"_sceneSelector", {{"$ref", "Selector"}}},
                                                         {"_changingScenesIcon", {{"$ref", "Icon"}}},
                                                         {"_changingSceneValue", {{"_scene", "Scenes/Other"}}}});
  SetField(gates, "_prologueHints", engine::Ref<HintDataSet>(&prologue));
  SetField(gates, "_mainGameHints", engine::Ref<HintDataSet>(&main));
  gates.Construct(hints);
  plot.SetActive(true);
  gates.gameObject().SetActive(true);
  // A click on an unavailable location reaches the handler too, but must change nothing: no batch,
  // and the main-game hint stays locked.
  selector.OnSelect().Raise(icon, SelectResult::Unavailable);
  EXPECT_EQ(batches, 0);
  EXPECT_EQ(model_->State("M")->VisualizationType(), VisualizationType::Locked);
  selector.OnSelect().Raise(icon, SelectResult::Available);
  // One accepted selection makes two batches. After it the prologue hint is done and the main-game
  // hint is visible but still to be done.
  EXPECT_EQ(batches, 2);
  EXPECT_TRUE(model_->State("P")->Done());
  EXPECT_EQ(model_->State("M")->VisualizationType(), VisualizationType::Visible);
  EXPECT_FALSE(model_->State("M")->Done());
  // Re-enabling does not double the handler.
  gates.gameObject().SetActive(false);
  // Switching the state off and on subscribes it again. With one handler the next selection brings
  // the count from 2 to 4. A leftover second handler would give 6, and a lost one would leave 2.
  gates.gameObject().SetActive(true);
  selector.OnSelect().Raise(icon, SelectResult::Available);
  EXPECT_EQ(batches, 4);
}

// The lair's states with an abduction going on or not, a continued run or
// not, and a place of the recorded type in the scene or not.
TEST_F(LocationStatesTest, TheLairResumesOrStartsAnAbductionByTheRunRecord) {
  struct Case {
    bool abducted, continued, placePresent;
    std::vector<std::string> calls;
  };
  // Each row gives abducted, continued and place present, then the expected calls. With no
  // abduction going on nothing is called, continued or not. An abduction in a fresh run starts a
  // plain one. In a continued run the recorded type is tried first, and the plain one follows only
  // when that type has no place, as in the last row.
  const Case cases[] = {
      {false, false, false, {}},
      {false, true, true, {}},
      {true, false, true, {"Abduct"}},
      {true, true, true, {"TryAbductBy Barn"}},
      {true, true, false, {"TryAbductBy Barn (none)", "Abduct"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.abducted << c.continued << c.placePresent);
    testing_support::FakeAbduction abduction;
    if (c.placePresent) abduction.placeTypes.push_back(AbductionType::Barn);
    // The game state is shared by all rows, so each turn sets all three values again and inherits
    // nothing from the row before.
    gameState_->SetIsAbducted(c.abducted);
    gameState_->SetAbductionType(AbductionType::Barn);
    gameState_->Continue = c.continued;
    auto& plot = Plot<LairInitializer>();
    plot.SetActive(true);
    auto& state = AddState<LairPreparation>(plot, "Preparation", {});
    state.BaseLairState::Construct(abduction, *gameState_);
    state.gameObject().SetActive(true);
    engine::Task<> init = state.Initialize();
    EXPECT_TRUE(init.IsCompleted());
    // Comparing the whole list also proves that a successful try is not followed by a second
    // abduction.
    EXPECT_EQ(abduction.calls, c.calls);
    // The plot is destroyed and a step run before the next turn, which creates another object with
    // the same name for the references to find.
    engine::Destroy(plot);
    Engine().Step();
  }
}

TEST_F(LocationStatesTest, TheLairsFirstStateAbductsToTheBarnAndEmptiesTheBasket) {
  struct Case {
    bool abducted;
    bool barnOfType;  // the recorded type has a place
    std::vector<std::string> calls;
  };
  // Unlike the preparation state, the first state abducts even when no abduction is recorded, and
  // its fallback is the barn place. In the third case the recorded type is Cage, which has no
  // place here, so the try fails and the barn follows.
  for (const Case& c : {Case{false, true, {"AbductToPlace Barn"}}, Case{true, true, {"TryAbductBy Barn"}},
                        Case{true, false, {"TryAbductBy Cage (none)", "AbductToPlace Barn"}}}) {
    auto& plot = Plot<LairInitializer>();
    plot.SetActive(true);
    auto& barn = Make<BarnAbduction>("Barn");
    auto& section = Make<BasketSection>("Section");
    auto& basket = Make<BikeBasket>("Basket");
    ReadFields(basket, {{"_segments", {{{"$ref", "Section"}}}}});
    testing_support::FakeAbduction abduction;
    abduction.placeTypes.push_back(AbductionType::Barn);
    gameState_->SetIsAbducted(c.abducted);
    gameState_->SetAbductionType(c.barnOfType ? AbductionType::Barn : AbductionType::Cage);
    auto& state = AddState<LairStart>(plot, "Start", {{"_abductingPlace", {{"$ref", "Barn"}}}, {"_basket", {{"$ref", "Basket"}}}});
    // Each turn builds a new state but passes the same rate visualizer and exit scene, so what the
    // starts leave there adds up over the three cases.
    state.Construct(abduction, *gameState_, Rate(), *exitScene_);
    state.gameObject().SetActive(true);
    // The task is not awaited. The calls, the barn's mark and the section are all checked right
    // after the call returns.
    state.Initialize().Forget();
    EXPECT_EQ(abduction.calls, c.calls);
    // The barn is marked and the basket section made unavailable in all three cases, including the
    // one resumed by the recorded type.
    EXPECT_TRUE(barn.IsFirst());
    EXPECT_FALSE(section.IsAvailable());
    // All four named objects go, since the next turn makes them again under the same names and the
    // fields find them by name.
    for (auto* go : {&plot, &barn.gameObject(), &section.gameObject(), &basket.gameObject()}) engine::Destroy(*go);
    Engine().Step();
  }
  // The rate dialog is queued at the exit once per start: three starts, three
  // steps, each waiting for an answer ("later" here).
  int shown = 0;
  Rate().OnShowRate.Subscribe([&] { ++shown; });
  // Completing the game runs the queued steps. It is not awaited, because it stops at each dialog
  // until the loop below answers.
  exitScene_->CompleteGame().Forget();
  for (int i = 0; i < 3; ++i) {
    // With i at 0 exactly one dialog has been shown, and the next appears only after the answer.
    // Dialogs opened all together would give 3 on the first pass.
    EXPECT_EQ(shown, i + 1);
    rate_->Click("Later");
    Engine().RunFrames(2);  // the wait ends at the next update
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(Rate().Source(), "EndGame");
}

TEST_F(LocationStatesTest, TheTreehouseGoesFromThePlanToTheFinalPointThroughAFullTable) {
  auto& plot = Engine().GetWorld().CreateGameObject("Plot");
  plot.SetActive(false);
  auto& initializer = plot.AddComponent<TreehouseInitializer>();
  // Makes a cut-scene player and its animation on one object and returns both: the player is what
  // the states listen to, the animation is what the test finishes by hand.
  auto makePlayer = [&](const std::string& name) -> std::pair<CutScenePlayer*, testing_support::HeldAnimation*> {
    auto& go = Engine().GetWorld().CreateGameObject(name);
    auto* animation = &go.AddComponent<testing_support::HeldAnimation>();
    auto* cut = &go.AddComponent<CutScenePlayer>();
    cut->Animation = animation;
    return {cut, animation};
  };
  auto [plan, planAnimation] = makePlayer("Plan");
  auto [ending, endAnimation] = makePlayer("End");
  auto& slot = Make<StoragePoint>("Slot");
  auto& table = Make<ItemsTable>("Table");
  // Switched off until its slots and the player are set, then on again, so it activates fully
  // wired.
  table.gameObject().SetActive(false);
  EntityData kind;
  SetField(kind, "_id", std::string("Hammer"));
  engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<StoragePoint>> slots;
  // The table has a single slot for a single kind of item, so one matching item fills it.
  slots.Set(engine::Ref<EntityData>(&kind), engine::Ref<StoragePoint>(&slot));
  SetField(table, "_storages", slots);
  table.Construct(*player_->player);
  table.gameObject().SetActive(true);
  auto& notes = Make<UpdateItemsNotes>("Notes");
  // Hidden first, so that seeing the notes active later proves that a state showed them.
  notes.gameObject().SetActive(false);
  auto& point = Engine().GetWorld().CreateGameObject("Final");
  point.transform().SetPosition({5, 0, 5});
  auto& start = AddState<TreehouseStart>(plot, "Start", {{"_cutScenePlayer", {{"$ref", "Plan"}}}});
  start.Construct(Rate(), *exitScene_);
  AddState<TreehousePreparation>(plot, "Preparation", {{"_enableAntagonist", true},
                                                       {"_itemsTable", {{"$ref", "Table"}}},
                                                       {"_cutScenePlayer", {{"$ref", "End"}}},
                                                       {"_updateNotes", {{"$ref", "Notes"}}}});
  // It shares the "End" cut-scene player with the preparation, which is why that animation's count
  // goes up for both. The object is named FinalState as "Final" already names the player's point,
  // and references go by name.
  auto& final = AddState<TreehouseFinal>(plot, "FinalState", {{"_cutScenePlayer", {{"$ref", "End"}}},
                                                              {"_updateNotes", {{"$ref", "Notes"}}},
                                                              {"_playerPoint", {{"$ref", "Final"}}}});
  final.Construct(*player_->cameraMotion);
  ReadFields(initializer, {{"_states", {{"Start", {{"$ref", "Plot/Start"}}}, {"Preparation", {{"$ref", "Plot/Preparation"}}},
                                        {"Final", {{"$ref", "Plot/FinalState"}}}}}});
  initializer.Construct(*treehouse_);
  plot.SetActive(true);
  // Each state was switched off by itself, so every child is activated as well as the plot.
  for (auto* t : plot.transform().Children()) t->gameObject().SetActive(true);
  initializer.Initialize();

  // The start state moves on when the plan cut-scene ends, so playing and finishing it is all that
  // leads to the preparation.
  plan->Play().Forget();
  planAnimation->Finish();
  EXPECT_EQ(initializer.CurrentState, TreehouseState::Preparation);
  // The whole list is compared: the start state sent the antagonist nothing, and the preparation,
  // with its antagonist enabled, sent exactly one state.
  EXPECT_EQ(antagonist_.states, std::vector<EnemyState>{EnemyState::LookAround});
  EXPECT_TRUE(notes.gameObject().ActiveSelf()) << "the preparation shows the notes";
  // Hidden again, so the check at the end belongs to the final state and not to the preparation.
  notes.gameObject().SetActive(false);

  Item& item = Make<Item>("Item");
  // The item gets the same data object that keys the table's slot, so the table has a slot for it.
  SetField(item, "_data", engine::Ref<EntityData>(&kind));
  // The item must be in the player's hands before it is put on the table, so a refusal here ends
  // the test.
  ASSERT_TRUE(player_->player->TryReceive(&item));
  ASSERT_TRUE(table.PutItem(item));
  // The full table disables the antagonist at once, while the plot waits for the end cut-scene.
  // The player therefore cannot be caught during it, and has not been moved yet.
  EXPECT_EQ(antagonist_.states.back(), EnemyState::Disabled);
  EXPECT_EQ(initializer.CurrentState, TreehouseState::Preparation);  // the end cut-scene plays first
  EXPECT_NE(player_->player->Position(), engine::Vector3(5, 0, 5));
  // The end of the cut-scene brings the final state, and entering it puts the player at the point
  // (5, 0, 5).
  endAnimation->Finish();
  EXPECT_EQ(initializer.CurrentState, TreehouseState::Final);
  EXPECT_EQ(player_->player->Position(), engine::Vector3(5, 0, 5));
  EXPECT_TRUE(notes.gameObject().ActiveSelf()) << "so does the final state";
  EXPECT_EQ(endAnimation->plays, 2);  // the final entry starts it again
  engine::Destroy(table.gameObject());  // it follows the player's hands: it goes before the player
  Engine().Step();
}

TEST_F(LocationStatesTest, StartingInTheFinalStateLeavesThePlayerWhereTheSpawnPutsHim) {
  auto& plot = Plot<TreehouseInitializer>();
  plot.SetActive(true);
  auto& point = Engine().GetWorld().CreateGameObject("Final");
  point.transform().SetPosition({5, 0, 5});
  // The final state gets its player point but no cut-scene player and no notes, and still
  // initializes.
  auto& final = AddState<TreehouseFinal>(plot, "FinalState", {{"_playerPoint", {{"$ref", "Final"}}}});
  final.Construct(*player_->cameraMotion);
  final.gameObject().SetActive(true);
  // Initialize is called on the state directly, with no move from the preparation. The point (5,
  // 0, 5) is set but not applied, unlike in the test above, where the state was entered from
  // another one.
  final.Initialize().Forget();
  EXPECT_NE(player_->player->Position(), engine::Vector3(5, 0, 5));
  EXPECT_TRUE(log_->Contains("TreehouseFinal"));
}

}  // namespace
}  // namespace game
