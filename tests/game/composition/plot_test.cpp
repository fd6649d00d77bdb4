/*
 * Exercises the episode's plot at two levels. PlotTest raises events on the location plots and
 * checks how the rules object turns them into stored states in EPOneData, analytics properties and
 * save data. FarmSceneTest adds a small scene on top, where a FarmInitializer picks the state
 * component for the stored farm state and runs it through lighting, cut-scene, travel icon and
 * antagonist. There the order matters: state components are added first, the stored state is set,
 * Construct reads both, and Initialize starts the state.
 */
#include <gtest/gtest.h>

#include "engine/render/lighting.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/platform/files.h"
#include "engine/scene/world.h"
#include "game/base/serialization/save_file_format.h"
#include "game/composition/plot/base_state.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/publisher/analytics_manager.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/scene_capture.h"
#include "tests/support/game/player_rig.h"

namespace game {
namespace {

// Keeps each property as a name and text pair in the order logged. Events are dropped, so the
// counts in the tests cover properties alone.
class RecordingProvider : public Analytics::IAnalyticsProvider {
public:
  void LogEvent(std::string_view, std::span<const Analytics::Parameter>) override {}
  void LogProperty(std::string_view name, const AnalyticsValue& value) override {
    logged.emplace_back(std::string(name), value.ToText());
  }
  std::vector<std::pair<std::string, std::string>> logged;
};

// Wires five location plots to one data object through the rules. The rules take the plots as
// farm, lair, sawmill, school, treehouse, which is not the order of EpisodeStates, so check the
// position when adding one.
class PlotTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    data_ = std::make_unique<EPOneData>();
    farm_ = std::make_unique<FarmPlot>(*data_);
    lair_ = std::make_unique<LairPlot>(*data_);
    treehouse_ = std::make_unique<TreehousePlot>(*data_);
    school_ = std::make_unique<SchoolPlot>(*data_);
    sawmill_ = std::make_unique<SawmillPlot>(*data_);
    rules_ = std::make_unique<EPOneData::PlotEPOne>(*data_, *farm_, *lair_, *sawmill_, *school_, *treehouse_);
    rules_->OnStateInitialized.Subscribe([this] { ++initialized_; });
    AnalyticsManager::Instance().AddProvider(analytics_);
  }
  void TearDown() override {
    // The manager is reached through Instance() and is not owned by the fixture, so a provider
    // left in it would go on receiving the properties of later tests.
    AnalyticsManager::Instance().RemoveProvider(analytics_);
    rules_->Dispose();
    CoreTest::TearDown();
  }

  std::unique_ptr<EPOneData> data_;
  std::unique_ptr<FarmPlot> farm_;
  std::unique_ptr<LairPlot> lair_;
  std::unique_ptr<TreehousePlot> treehouse_;
  std::unique_ptr<SchoolPlot> school_;
  std::unique_ptr<SawmillPlot> sawmill_;
  // Declared after the data and the plots it refers to, so it is destroyed before them.
  std::unique_ptr<EPOneData::PlotEPOne> rules_;
  std::shared_ptr<RecordingProvider> analytics_ = std::make_shared<RecordingProvider>();
  int initialized_ = 0;
};

// A plot state that does nothing of its own.
template <class T>
class InstantState : public IGameState<T> {
public:
  void Enter() override { ++entered; }
  engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
  // Throws so that a test fails if a plot asks this state for a place; the tests using it have no
  // scene.
  engine::Transform& GetPlayerSpawn() override { throw std::logic_error("no spawn"); }
  engine::Transform& GetAntagonistSpawn() override { throw std::logic_error("no spawn"); }
  int entered = 0;
};

// Each row raises one change and compares the whole set of states, so an unwanted write to another
// location fails too. For example, treehouse Start expects {2, 0, 1, 0, 0}: the farm goes to
// ReturnLocation and the lair to Preparation, while the treehouse stays at 0.
TEST_F(PlotTest, CrossLocationRulesAndTheirAnalytics) {
  struct Case {
    const char* change;
    std::function<void()> raise;
    EpisodeStates expected;  // farm, treehouse, lair, school, sawmill
    std::pair<std::string, std::string> analytics;
  };
  const Case cases[] = {
      {"farm OpenGates", [this] { farm_->OnStateChanged.Raise(FarmState::OpenGates); }, {1, 0, 0, 0, 0}, {"Farm_state", "OpenGates"}},
      {"lair Start", [this] { lair_->OnStateChanged.Raise(LairState::Start); }, {2, 0, 0, 0, 0}, {"Lair_state", "Start"}},
      {"lair Preparation", [this] { lair_->OnStateChanged.Raise(LairState::Preparation); }, {0, 0, 1, 0, 0}, {"Lair_state", "Preparation"}},
      {"treehouse Start", [this] { treehouse_->OnStateChanged.Raise(TreehouseState::Start); }, {2, 0, 1, 0, 0}, {"Treehouse_state", "Start"}},
      {"treehouse Preparation", [this] { treehouse_->OnStateChanged.Raise(TreehouseState::Preparation); }, {0, 1, 0, 0, 0}, {"Treehouse_state", "Preparation"}},
      {"treehouse Final", [this] { treehouse_->OnStateChanged.Raise(TreehouseState::Final); }, {0, 2, 2, 0, 0}, {"Treehouse_state", "Final"}},
      {"school Start", [this] { school_->OnStateChanged.Raise(SchoolState::Start); }, {0, 0, 0, 0, 0}, {"School_state", "Start"}},
      {"sawmill Start", [this] { sawmill_->OnStateChanged.Raise(SawmillState::Start); }, {0, 0, 0, 0, 0}, {"Sawmill_state", "Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Rows are independent: without this, the lair's 1 from one row would still be there in the
    // next.
    data_->Clear();
    analytics_->logged.clear();
    c.raise();
    EXPECT_EQ(data_->States(), c.expected);
    // One property per raised change, even when the rules write to other locations. Treehouse
    // Start alters the farm and the lair but logs Treehouse_state alone.
    ASSERT_EQ(analytics_->logged.size(), 1u);
    EXPECT_EQ(analytics_->logged[0], c.analytics);
  }
  EXPECT_TRUE(log_->Contains("Analytics: Treehouse_state=Final"));
}

TEST_F(PlotTest, InitializingAStateRaisesChangedThenInitialized) {
  InstantState<LairState> state;
  std::vector<std::string> order;
  lair_->OnStateChanged.Subscribe([&](LairState s) { order.push_back("changed " + engine::EnumName(s)); });
  lair_->OnStateInitialized.Subscribe([&] { order.push_back("initialized"); });
  // The state's Initialize returns a completed task, so both events are raised before this call
  // returns and no frame has to run.
  lair_->InitializeState(state, LairState::Start);
  EXPECT_EQ(order, (std::vector<std::string>{"changed Start", "initialized"}));
  EXPECT_EQ(initialized_, 1);
  // Merely entering the lair in its first state moves the farm on.
  EXPECT_EQ(data_->FarmState(), FarmState::ReturnLocation);

  order.clear();
  // Entering raises the change and calls Enter, but does not raise OnStateInitialized; that is why
  // initialized_ stays at 1 below. The count of 1 in entered also shows that InitializeState did
  // not call Enter.
  lair_->EnterState(state, LairState::Final);
  EXPECT_EQ(order, (std::vector<std::string>{"changed Final"}));
  EXPECT_EQ(state.entered, 1);
  EXPECT_EQ(initialized_, 1);
  EXPECT_TRUE(rules_->CheckComplete());
}

TEST_F(PlotTest, PlotStatesAreSavedWithTheRunAndDamagedOnesAreNotLoaded) {
  data_->SetFarmState(FarmState::ReturnLocation);
  data_->SetLairState(LairState::Final);
  ASSERT_TRUE(data_->Save());
  auto bytes = engine::Files::ReadAll("GameProgress/SceneStates.gd");
  ASSERT_TRUE(bytes);
  std::string_view text;
  std::string error;
  ASSERT_TRUE(DecodeSaveFile(*bytes, text, error));
  // States are stored as numbers, so renumbering the enums changes the meaning of existing saves.
  // Here 2 is ReturnLocation for the farm and Final for the lair.
  EXPECT_EQ(text, R"({"Data":{"FarmState":2,"TreehouseState":0,"LairState":2,"SchoolState":0,"SawmillState":0}})");

  data_->Clear();
  ASSERT_TRUE(data_->TryLoad());
  EXPECT_EQ(data_->LairState(), LairState::Final);

  // The file decodes properly, but 9 is not a farm state. The lair was Final after the load above,
  // so the empty states expected below show that a refused load also clears what was in memory.
  engine::Files::WriteAtomic("GameProgress/SceneStates.gd", EncodeSaveFile(R"({"Data":{"FarmState":9}})"));
  EXPECT_FALSE(data_->TryLoad());
  EXPECT_EQ(data_->States(), EpisodeStates{});
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "a location is in a state it does not have"));
  engine::Files::Delete("GameProgress/SceneStates.gd");
  // With the file gone there is nothing to load, which is reported as false and not as an
  // exception.
  EXPECT_FALSE(data_->TryLoad());
}

// A start cut-scene that ends when the test says so.
class HeldAnimation : public BaseAnimation {
public:
  engine::TaskCompletionSource<> end;

protected:
  engine::Task<> OnPlay() override { return end.GetTask(); }
  void OnSkip() override { end.TrySetResult(); }
  void OnStop() override {}
};

// A farm scene built in the test: the initializer, one state component per
// farm state, spawn points, the travel map with a lair icon.
// The antagonist as the plot switches it: every state it was switched to, in order.
struct RecordingAntagonist : IStateSwitcher<EnemyState> {
  void MoveToState(EnemyState state) override { states.push_back(state); }
  std::vector<EnemyState> states;
};

// Builds the objects by name because the fields refer to each other through paths such as
// "Map/Lair". The lair icon and the states' _availableScenes both name "Scenes/Other", which is
// how a state makes this icon available.
class FarmSceneTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    auto& world = Engine().GetWorld();
    auto& plot = world.CreateGameObject("Plot");
    initializer_ = &plot.AddComponent<FarmInitializer>();
    auto& spawn = world.CreateGameObject("Spawn");
    spawn.transform().SetPosition({1, 2, 3});
    auto& map = world.CreateGameObject("Map");
    switcher_ = &map.AddComponent<SceneIconSwitcher>();
    lairIcon_ = &world.CreateGameObject("Lair", nullptr, &map.transform()).AddComponent<SceneIcon>();
    ReadFields(*lairIcon_, {{"_sceneArgs", {{"_scene", "Scenes/Other"}}}});
    // The icon has to exist under Map before this path can be resolved.
    ReadFields(*switcher_, {{"_sceneIcons", {{{"$ref", "Map/Lair"}}}}});
    light_ = &world.CreateGameObject("Light").AddComponent<engine::LightingScenarios>();
    for (int i = 0; i < 3; ++i) scenarios_.push_back(std::make_unique<engine::LightingScenario>());
    // The component receives raw pointers, and scenarios_ keeps the objects alive. Three of them
    // make 0 to 2 the valid values for _lightIndex.
    light_->SetScenarios({scenarios_[0].get(), scenarios_[1].get(), scenarios_[2].get()});
    auto& cut = world.CreateGameObject("Cut");
    animation_ = &cut.AddComponent<HeldAnimation>();
    cutscene_ = &cut.AddComponent<CutScenePlayer>();
    ReadFields(*cutscene_, {{"Animation", {{"$ref", "Cut"}}}});
    player_ = std::make_unique<testing_support::PlayerRig>();
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    run_ = std::make_unique<testing_support::RunStores>(*transfer_, Asset<ScenesData>("ScenesData"));
    capture_ = std::make_unique<testing_support::SceneCapture>(*transfer_, *run_);
    switcher_->Construct(*transfer_);
  }
  void TearDown() override {
    // Released in reverse order of construction: the capture was built over run_ and transfer_,
    // and run_ over transfer_.
    capture_.reset();
    run_.reset();
    transfer_->Dispose();
    player_.reset();
    PlotTest::TearDown();
  }

  // Adds the component of a farm state with the given fields on top of the common ones.
  BaseState<FarmState>& AddState(const char* name, engine::Json fields) {
    // Created as a child of the plot object, so the component named "Start" is found as
    // "Plot/Start".
    auto& go = Engine().GetWorld().CreateGameObject(name, nullptr, &initializer_->transform());
    auto& state = go.AddComponent<BaseState<FarmState>>();
    // These keys are assigned after the caller's, so a value passed in for one of them is
    // replaced.
    fields["PlotInitializer"] = {{"$ref", "Plot"}};
    fields["_playerSpawnPoint"] = {{"$ref", "Spawn"}};
    fields["_antagonistSpawnPoints"] = engine::Json::array({{{"$ref", "Spawn"}}});
    fields["_sceneIconSwitcher"] = {{"$ref", "Map"}};
    fields["_availableScenes"] = engine::Json::array({{{"_scene", "Scenes/Other"}}});
    ReadFields(state, fields);
    state.Construct(capture_->loader, *player_->player, antagonist_, settings_);
    return state;
  }
  // Call it after AddState, since the "Plot/..." references need their objects, and after
  // SetFarmState, since CurrentState already follows the stored state when this returns.
  void Construct(engine::Json initializerFields) {
    ReadFields(*initializer_, initializerFields);
    initializer_->Construct(*farm_);
  }

  FarmInitializer* initializer_ = nullptr;
  SceneIconSwitcher* switcher_ = nullptr;
  SceneIcon* lairIcon_ = nullptr;
  engine::LightingScenarios* light_ = nullptr;
  std::vector<std::unique_ptr<engine::LightingScenario>> scenarios_;
  HeldAnimation* animation_ = nullptr;
  CutScenePlayer* cutscene_ = nullptr;
  std::unique_ptr<testing_support::PlayerRig> player_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<testing_support::RunStores> run_;
  std::unique_ptr<testing_support::SceneCapture> capture_;
  RecordingAntagonist antagonist_;
  OtherGameSettings settings_;
};

// The keys are farm state names and the values are paths to components. The object's own name is
// free, so OpenGates is served by "Gates".
const engine::Json kAllStates = {{"_states", {{"Start", {{"$ref", "Plot/Start"}}}, {"OpenGates", {{"$ref", "Plot/Gates"}}}}}};
const engine::Json kStartOnly = {{"_states", {{"Start", {{"$ref", "Plot/Start"}}}}}};

TEST_F(FarmSceneTest, AStateWithoutLightOrCutSceneInitializesWithinTheFrame) {
  AddState("Start", {{"_enableAntagonist", true}});
  AddState("Gates", {});
  data_->SetFarmState(FarmState::OpenGates);
  Construct(kAllStates);
  EXPECT_EQ(initializer_->CurrentState, FarmState::OpenGates);
  EXPECT_EQ(initializer_->SpawnPlacer().GetPlayerSpawn().Position(), (engine::Vector3{1, 2, 3}));

  // No frame is run before the checks: with no light and no cut-scene the whole initialization
  // finishes inside this call.
  initializer_->Initialize();
  EXPECT_EQ(initialized_, 1);
  EXPECT_TRUE(lairIcon_->IsAvailable());
  EXPECT_TRUE(log_->Contains("LoadEntitys"));
  EXPECT_TRUE(log_->Contains("Analytics: Farm_state=OpenGates"));
  // The antagonist stays as it was in a state that does not enable it.
  EXPECT_TRUE(antagonist_.states.empty());
}

// Scenario 2 is loaded at once, but the icon, the antagonist and the initialized event wait. After
// 9 frames nothing has moved on, and the 10th completes the state.
TEST_F(FarmSceneTest, ALightingScenarioIsGivenTenFramesBeforeTheStateGoesOn) {
  AddState("Start", {{"_selectLight", true}, {"_lightChanger", {{"$ref", "Light"}}}, {"_lightIndex", 2}, {"_enableAntagonist", true}});
  Construct(kStartOnly);
  initializer_->Initialize();
  EXPECT_EQ(light_->LoadedScenario(), 2);
  EXPECT_FALSE(lairIcon_->IsAvailable());
  Engine().RunFrames(9);
  EXPECT_EQ(initialized_, 0);
  Engine().RunFrames(1);
  EXPECT_EQ(initialized_, 1);
  EXPECT_TRUE(lairIcon_->IsAvailable());
  EXPECT_EQ(antagonist_.states, std::vector<EnemyState>{EnemyState::LookAround});
}

TEST_F(FarmSceneTest, AChangeDuringTheOpeningCutSceneRunsAtOnceAndTheInitializeStillFinishes) {
  AddState("Start", {{"_startCutscene", {{"$ref", "Cut"}}}, {"_enableAntagonist", true}});
  AddState("Gates", {{"_selectLight", true}, {"_lightChanger", {{"$ref", "Light"}}}, {"_lightIndex", 1}});
  Construct(kAllStates);
  initializer_->Initialize();
  EXPECT_EQ(initialized_, 0);

  // Turned off by hand, so the icon found available below must have been turned on by the change
  // to OpenGates.
  lairIcon_->ChangeInteractable(false, false);
  // Cleared so that the comparison below sees only what ChangeState logs.
  analytics_->logged.clear();
  initializer_->ChangeState(FarmState::OpenGates);
  EXPECT_EQ(initializer_->CurrentState, FarmState::OpenGates);
  EXPECT_EQ(data_->FarmState(), FarmState::OpenGates);
  EXPECT_EQ(analytics_->logged, (std::vector<std::pair<std::string, std::string>>{{"Farm_state", "OpenGates"}}));
  EXPECT_TRUE(lairIcon_->IsAvailable());
  EXPECT_EQ(light_->LoadedScenario(), 1);  // no frame wait on entry
  EXPECT_EQ(antagonist_.states, std::vector<EnemyState>{EnemyState::Disabled});

  // Resumes the pending Initialize of Start although OpenGates is current by now. Start has
  // _enableAntagonist, so LookAround is added after Disabled, and the initialized event comes this
  // once.
  animation_->end.TrySetResult();
  EXPECT_EQ(initialized_, 1);
  EXPECT_EQ(antagonist_.states, (std::vector<EnemyState>{EnemyState::Disabled, EnemyState::LookAround}));
}

TEST_F(FarmSceneTest, AStateWithoutAComponentCannotBeReached) {
  AddState("Start", {});
  Construct(kStartOnly);
  // The inner catch checks the message and rethrows, because EXPECT_THROW looks at the type alone.
  EXPECT_THROW(
      {
        try {
          initializer_->ChangeState(FarmState::ReturnLocation);
        } catch (const std::out_of_range& e) {
          EXPECT_STREQ(e.what(), "Cannot get state");
          throw;
        }
      },
      std::out_of_range);
  // The failed lookup comes before any change: the current state, the stored state and the
  // analytics are all as they were.
  EXPECT_EQ(initializer_->CurrentState, FarmState::Start);
  EXPECT_EQ(data_->FarmState(), FarmState::Start);
  EXPECT_TRUE(analytics_->logged.empty());
}

TEST_F(FarmSceneTest, ASpecificStateOverridesTheStoredOneAndIsStored) {
  AddState("Gates", {});
  // The stored state is still Start, which has no component here. Construct works because
  // _specificState makes it take _initState instead.
  Construct({{"_states", {{"OpenGates", {{"$ref", "Plot/Gates"}}}}}, {"_specificState", true}, {"_initState", "OpenGates"}});
  EXPECT_EQ(initializer_->CurrentState, FarmState::OpenGates);
  initializer_->Initialize();
  EXPECT_EQ(data_->FarmState(), FarmState::OpenGates);
}

}  // namespace
}  // namespace game
