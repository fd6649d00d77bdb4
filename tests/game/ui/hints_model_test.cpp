// The hints model: its two files, loading, completion by links and by game
// events, the unlock cap, and following tracked items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "game/base/serialization/save_file_format.h"
#include "game/ui/hints/hint_components.h"
#include "game/ui/hints/hint_entities.h"
#include "engine/scene/world.h"
#include "game/world/item.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/hints_model.h"

namespace game {
namespace {

// Each test builds its model through Model(), which replaces model_, so references taken from an
// earlier model must not be used after a second call. Saves go through the real file and prefs
// layers, and expectations read them back with Text().
class HintsModelTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Unlock counts are kept in prefs, so a value left by another test would shift the numbers
    // expected here.
    engine::Prefs::DeleteAll();
  }
  void TearDown() override {
    // The model goes first, while what the base fixture set up is still there.
    model_.reset();
    CoreTest::TearDown();
  }
  // "A" (items) linked to "B" and "C" (tasks, locked), and "C".
  hints_test::HintsModel& Model(bool pc = false) {
    // B and C are created before A because A's link list needs their addresses, so Add must keep
    // earlier references valid. They join setHints after A, which gives the order A, B, C that the
    // save test expects.
    model_ = std::make_unique<hints_test::HintsModel>(pc);
    auto& b = model_->Add("B", HintsTab::Tasks, VisualizationType::Locked, {}, "Scenes/Game", false);
    auto& c = model_->Add("C", HintsTab::Tasks, VisualizationType::Visible, {}, "", false);
    model_->Add("A", HintsTab::Items, VisualizationType::Visible, {&b, &c}, "Scenes/Other");
    model_->setHints.emplace_back(&b);
    model_->setHints.emplace_back(&c);
    // Assigned after both appends, so the set receives the complete list.
    testing_support::SetField(model_->set, "_hints", model_->setHints);
    return *model_;
  }
  // Returns a marker instead of failing, so a comparison shows "(missing)" or "(damaged)" in its
  // message. The decoded view is copied into a string before the byte buffer goes out of scope.
  static std::string Text(const std::string& file) {
    auto bytes = engine::Files::ReadAll(file);
    if (!bytes) return "(missing)";
    std::string_view text;
    std::string error;
    return DecodeSaveFile(*bytes, text, error) ? std::string(text) : "(damaged)";
  }
  // Creates the directory named by the text before the first slash, "GameProgress" for
  // "GameProgress/Hints.gd". The path needs a slash: without one, the whole file name would be
  // taken as the directory.
  static void Write(const std::string& file, const std::string& json) {
    engine::Files::CreateDirectory(file.substr(0, file.find('/')));
    engine::Files::WriteAtomic(file, EncodeSaveFile(json));
  }
  std::unique_ptr<hints_test::HintsModel> model_;
};

TEST_F(HintsModelTest, BothFilesHoldTheirMembersInOrderAndALoadRestoresTheRunInFileOrder) {
  HintsSystem& system = *Model().system;
  system.Clear();
  EXPECT_EQ(Text("Hints/Hints.gd"), "(missing)");  // on mobile a new run keeps the unlocks
  auto a = model_->State("A");
  system.SetCompleted("C");
  ASSERT_TRUE(system.Save());
  // A stays undone because its other link, B, is still open. Visualization is stored as a number:
  // 0 for the visible A and C, 1 for the locked B.
  EXPECT_EQ(Text("GameProgress/Hints.gd"),
            R"({"Data":[{"Id":"A","Scene":"Scenes/Other","Done":false,"Visualization":0},)"
            R"({"Id":"B","Scene":"Scenes/Game","Done":false,"Visualization":1},)"
            R"({"Id":"C","Scene":"","Done":true,"Visualization":0}]})");

  // A file in another order, with other values, and an unlock file.
  Write("GameProgress/Hints.gd", R"({"Data":[{"Id":"C","Scene":"S1","Done":true,"Visualization":2},)"
                                 R"({"Id":"A","Scene":"S2","Done":false,"Visualization":1}]})");
  // Just the scene part of A is open, so a load that mixed up the three flags would show in the
  // opening check below.
  Write("Hints/Hints.gd", R"({"Data":[{"Id":"A","Opening":{"IsDescriptionOpen":false,"IsSceneOpen":true,"IsLinksOpen":false}}]})");
  ASSERT_TRUE(system.TryLoad());
  std::vector<std::string> order;
  for (auto& state : system.GetHints()) order.push_back(state->Id() + ":" + state->ScenePath());
  // The model's own order is A, B, C; the loaded table follows the file instead, and the scene
  // paths come from the file too.
  EXPECT_EQ(order, (std::vector<std::string>{"C:S1", "A:S2"}));
  EXPECT_TRUE(model_->State("C")->Done());
  EXPECT_EQ(model_->State("C")->VisualizationType(), VisualizationType::Hide);
  EXPECT_EQ(model_->State("A")->VisualizationType(), VisualizationType::Locked);
  EXPECT_EQ(model_->State("A")->Opening(), (HintOpening{false, true, false}));
  EXPECT_EQ(system.GetHintsNumber(), 2);  // B was not in the file
}

TEST_F(HintsModelTest, ALoadFailsOnAnUnknownIdAMissingFileAndAnEmptyArrayAndRebuildsTheTable) {
  struct Case {
    const char* file;
    bool logsId;
  };
  for (const Case& c : {Case{R"({"Data":[{"Id":"A"},{"Id":"Gone"}]})", true}, Case{nullptr, false}, Case{R"({"Data":[]})", false}}) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    HintsSystem& system = *Model().system;
    // The file of the previous case would otherwise still be there, and the case without a file
    // depends on its absence.
    engine::Files::Delete("GameProgress/Hints.gd");
    if (c.file) Write("GameProgress/Hints.gd", c.file);
    // The first case logs the unknown id; without clearing, that message could satisfy or break
    // the checks of the cases after it.
    log_->Clear();
    EXPECT_FALSE(system.TryLoad());
    EXPECT_EQ(log_->Contains(engine::LogLevel::Info, "Cant get hint data by Id: Gone"), c.logsId);
    // All three hints are back, even in the first case, where A was a valid entry ahead of the
    // unknown one.
    EXPECT_EQ(system.GetHintsNumber(), 3);
    EXPECT_FALSE(model_->State("A")->Done());
  }
}

TEST_F(HintsModelTest, AHintCompletesWhenAllItsLinksAreDoneWithoutOnHintDone) {
  HintsSystem& system = *Model().system;
  system.Clear();
  std::vector<std::string> done, completed;
  // Two channels are recorded: the system's OnHintDone with the id, and A's own OnHintCompleted.
  // Completion through links is expected on the second alone.
  system.OnHintDone.Subscribe([&](IHintState& state) { done.push_back(state.Id()); });
  model_->State("A")->OnHintCompleted().Subscribe([&] { completed.push_back("A"); });
  // With B done, A still waits for C. Once C is done as well, A completes by itself, so done holds
  // B and C while completed holds A.
  system.SetCompleted("B");
  EXPECT_FALSE(model_->State("A")->Done());
  system.SetCompleted("C");
  EXPECT_TRUE(model_->State("A")->Done());
  EXPECT_EQ(completed, std::vector<std::string>{"A"});
  EXPECT_EQ(done, (std::vector<std::string>{"B", "C"}));
  system.SetCompleted("C");  // done already: nothing
  system.SetCompleted("A");
  EXPECT_EQ(done.size(), 2u);
  // A counts as completed too, although it was not reported through OnHintDone.
  EXPECT_EQ(system.GetCompletedHintsNumber(), 3);

  // A Hide hint does not complete through its links; a hint without links never does.
  HintsSystem& other = *Model().system;
  // Model() has just replaced the model behind `system`, so from here on the test works with
  // `other`.
  other.Clear();
  other.SetVisualizationType(&model_->set, VisualizationType::Hide, false, false);
  other.SetCompleted("B");
  other.SetCompleted("C");
  EXPECT_FALSE(model_->State("A")->Done());
}

TEST_F(HintsModelTest, UnlocksAreCappedOffMobileOnlyAndANewRunForgetsThemOffMobile) {
  // One run of four unlocks: the first three open the three parts of A, the fourth opens the
  // description of B. fourthOpens tells whether that last one takes effect.
  struct Case {
    bool pc;
    int cap;
    std::vector<int> counts;  // after each of four unlocks
    bool fourthOpens;
  };
  // With a cap of 3 the count goes 1, 2, 3 and the fourth unlock is refused. On mobile the count
  // stays 0 and all four open. In the last case the cap of 5 belongs to Hard, so a Low run can
  // open nothing.
  for (const Case& c : {Case{true, 3, {1, 2, 3, 3}, false}, Case{false, 3, {0, 0, 0, 0}, true},
                        Case{true, 0, {0, 0, 0, 0}, false}}) {
    SCOPED_TRACE(std::string(c.pc ? "pc" : "mobile") + " cap " + std::to_string(c.cap));
    // Both stores outlive a model. The mobile case keeps its unlocks through Clear, so they would
    // carry over into the third case.
    engine::Prefs::DeleteAll();
    engine::Files::Delete("Hints/Hints.gd");
    hints_test::HintsModel& model = Model(c.pc);
    // The cap of the run's difficulty (Low); another difficulty's entry does not count.
    model.SetCap(c.cap ? Difficulty::Low : Difficulty::Hard, c.cap ? c.cap : 5);
    HintsSystem& system = *model.system;
    system.Clear();
    std::vector<int> counts;
    // Three different parts for A, then a description again, this time for B, so a refusal of the
    // fourth comes from the cap and not from a part already open.
    const HintType parts[] = {HintType::Description, HintType::Scene, HintType::Link, HintType::Description};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& go = engine::World::Get().CreateGameObject("Panel");
      auto& panel = go.AddComponent<DescriptionHint>();
      testing_support::SetField(panel, "_type", parts[i]);
      // The reward is granted directly, with no advert in between; the panel's _type decides which
      // part of the hint opens.
      HintsSystem::HintReward(system, HintUnlock{&panel, model.State(i < 3 ? "A" : "B")}).GetReward();
      counts.push_back(system.GetCurrentOpenHints());
    }
    EXPECT_EQ(counts, c.counts);
    // The stored count must agree with the last one in memory, including after a refused unlock.
    EXPECT_EQ(engine::Prefs::GetInt("OpenHintsCount"), c.counts.back());
    EXPECT_EQ(model.State("B")->Opening().IsDescriptionOpen, c.fourthOpens);
    // Both the capped run and the mobile run opened all parts of A, so both files must hold them.
    // The third case opened nothing.
    if (c.cap == 3) {
      EXPECT_NE(Text("Hints/Hints.gd").find(R"({"Id":"A","Opening":{"IsDescriptionOpen":true,"IsSceneOpen":true,"IsLinksOpen":true}})"),
                std::string::npos);
    }
    system.Clear();
    // Zero in every case, since the mobile count never left 0; what tells the platforms apart is
    // whether A's scene is still open.
    EXPECT_EQ(system.GetCurrentOpenHints(), c.pc ? 0 : c.counts.back());
    EXPECT_EQ(model.State("A")->Opening().IsSceneOpen, !c.pc && c.cap == 3);
    if (c.pc) {
      // The unlock file is emptied off mobile, not deleted: Text would give "(missing)" for a
      // deleted one.
      EXPECT_EQ(Text("Hints/Hints.gd"), R"({"Data":[]})");
    }
  }
}

TEST_F(HintsModelTest, TrackedItemsMoveTheirHintsAndEveryBatchRaisesOnHintsUpdated) {
  HintsSystem& system = *Model().system;
  system.Clear();
  // Hiding the whole set first means a hint found visible later was made so by the tracking
  // update.
  system.SetVisualizationType(&model_->set, VisualizationType::Hide, false, false);
  int batches = 0;
  system.OnHintsUpdated.Subscribe([&] { ++batches; });
  model_->tracking->AddItem(std::make_shared<ItemSceneTransform>(engine::Vector3{0, 0, 0}, engine::Quaternion{1, 0, 0, 0},
                                                                  "Scenes/Lair", "A", "", "Items/A"));
  // A has a tracked item, C is a hint without one, and "Unknown" matches no hint. A turns visible
  // and moves from Scenes/Other to Scenes/Lair, while C keeps its hidden state and empty path.
  const std::vector<std::string> ids{"A", "C", "Unknown"};
  system.UpdateSceneFor(ids);
  EXPECT_EQ(model_->State("A")->VisualizationType(), VisualizationType::Visible);
  EXPECT_EQ(model_->State("A")->ScenePath(), "Scenes/Lair");
  EXPECT_EQ(model_->State("C")->VisualizationType(), VisualizationType::Hide);
  EXPECT_EQ(model_->State("C")->ScenePath(), "");
  const std::vector<std::string> none{"Unknown"};
  // Earlier steps may have raised the event too, so the check counts from here: a batch that
  // matches no hint still raises it exactly once.
  const int before = batches;
  system.UpdateSceneFor(none);
  EXPECT_EQ(batches, before + 1);
}

// A reported interactable reaches HintsUpdate and completes the hint of its id, once.
class Reporter : public engine::Component, public IHintEntity, public IInteractable {
public:
  engine::Event<IInteractable&>& OnComplete() override { return event; }
  EntityData* Data() const override { return data; }
  bool IsAvailable() const override { return true; }
  bool IsVisible() const override { return true; }
  void Interact(Player&) override {}
  engine::Event<IInteractable&> event;
  // Null until the test points it at an entity, which must happen before the event is raised, as
  // the hint is found by this entity's id.
  EntityData* data = nullptr;
};

TEST_F(HintsModelTest, AnEntityReportCompletesTheHintOfItsIdOnce) {
  HintsSystem& system = *Model().system;
  system.Clear();
  auto& reporter = engine::World::Get().CreateGameObject("Reporter").AddComponent<Reporter>();
  reporter.data = &model_->Entity("B");
  HintEntitysHandler handler({&reporter});
  // Joins the two ends: the handler gathers reports from the entities, and the update turns each
  // into a completion in the system.
  HintsUpdate update(system, *model_->tracking, handler);
  int done = 0;
  system.OnHintDone.Subscribe([&](IHintState& state) {
    EXPECT_EQ(state.Id(), "B");
    ++done;
  });
  reporter.event.Raise(reporter);
  // The second report finds B already done, so OnHintDone stays at one call.
  reporter.event.Raise(reporter);
  EXPECT_TRUE(model_->State("B")->Done());
  EXPECT_EQ(done, 1);
  // Disposed in reverse order of construction, since the update was built on the handler.
  update.Dispose();
  handler.Dispose();
}

// Has no entity data because the test using it compares interactables by address, not by id.
class FakeCollecting : public engine::Component, public IInteractableCollecting {
public:
  engine::Event<Item&>& OnPickup() override { return pickup; }
  EntityData* Data() const override { return nullptr; }
  bool IsAvailable() const override { return true; }
  bool IsVisible() const override { return true; }
  void Interact(Player&) override {}
  engine::Event<Item&> pickup;
};

// Not an interactable itself, which is why the driving entity gets a separate _interactable to
// report.
class FakeDriving : public engine::Component, public IDriving {
public:
  engine::Event<>& OnFinish() override { return finish; }
  bool IsDriving() const override { return false; }
  engine::Event<> finish;
};

class PlainItem : public Item {};

// Each entity reports its source's event, with the interactable whose id names
// the hint, only while enabled.
TEST_F(HintsModelTest, EachEntityReportsItsSourceWhileEnabled) {
  engine::World& world = engine::World::Get();
  auto& holder = world.CreateGameObject("Holder").AddComponent<FakeCollecting>();
  auto& item = world.CreateGameObject("Item").AddComponent<PlainItem>();
  auto& driving = world.CreateGameObject("Car").AddComponent<FakeDriving>();
  auto& bike = world.CreateGameObject("Bike").AddComponent<BrokenBike>();
  auto& oneShot = world.CreateGameObject("OneShot").AddComponent<DisposeFakeInteraction>();
  // `make` adds the entity under test to the given object and wires its source, `raise` fires that
  // source's event, and `reported` is the interactable expected from it. For collecting, that is
  // the item picked up, not its holder.
  struct Case {
    const char* name;
    std::function<HintEntity&(engine::GameObject&)> make;
    std::function<void()> raise;
    IInteractable* reported;
  };
  const Case cases[] = {
      {"collecting",
       [&](engine::GameObject& go) -> HintEntity& {
         auto& e = go.AddComponent<CollectingHintEntity>();
         testing_support::SetField(e, "_collectable", engine::Ref<IInteractableCollecting>(&holder));
         return e;
       },
       [&] { holder.pickup.Raise(item); }, &item},
      {"bike",
       [&](engine::GameObject& go) -> HintEntity& {
         auto& e = go.AddComponent<BikeHintEntity>();
         testing_support::SetField(e, "_bike", engine::Ref<BrokenBike>(&bike));
         return e;
       },
       [&] { bike.OnRepair.Raise(); }, &bike},
      {"one-shot",
       [&](engine::GameObject& go) -> HintEntity& {
         auto& e = go.AddComponent<DisposableHintEntity>();
         testing_support::SetField(e, "_entity", engine::Ref<DisposeInteraction>(&oneShot));
         return e;
       },
       [&] { oneShot.OnDisposed().Raise(); }, &oneShot},
      {"driving",
       [&](engine::GameObject& go) -> HintEntity& {
         auto& e = go.AddComponent<DrivingHintEntity>();
         testing_support::SetField(e, "_driving", engine::Ref<IDriving>(&driving));
         testing_support::SetField(e, "_interactable", engine::Ref<IInteractable>(&holder));
         return e;
       },
       [&] { driving.finish.Raise(); }, &holder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& go = world.CreateGameObject(c.name);
    // The object is inactive while the entity is added, so its source field is set before it is
    // first enabled.
    go.SetActive(false);
    HintEntity& entity = c.make(go);
    go.SetActive(true);
    std::vector<IInteractable*> reports;
    entity.OnComplete().Subscribe([&](IInteractable& interactable) { reports.push_back(&interactable); });
    c.raise();
    entity.SetEnabled(false);
    // Raised again with the entity disabled; the list must still hold the single report from
    // before.
    c.raise();
    EXPECT_EQ(reports, std::vector<IInteractable*>{c.reported});
  }
}

}  // namespace
}  // namespace game
