// The hints journal: rows, selection by the model and by the player, the part
// panels by the opening flags, and completion of the current hint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "game/world/item.h"
#include "tests/support/game/hints_journal.h"
#include "tests/support/game/modal_fixture.h"

namespace game {
namespace {

using testing_support::SetField;

// Something to look at that is not an item.
class Lookable : public engine::Component, public IInteractable {
public:
  EntityData* Data() const override { return data; }
  bool IsAvailable() const override { return true; }
  bool IsVisible() const override { return true; }
  void Interact(Player&) override {}
  EntityData* data = nullptr;
};

class PlainItem : public Item {};

class HintsJournalTest : public player_test::ModalFixture {
protected:
  void SetUp() override { MakeServices(); }
  void TearDown() override {
    journal_.reset();
    model_.reset();
    ModalFixture::TearDown();
  }
  hints_test::HintsModel& Model() {
    model_ = std::make_unique<hints_test::HintsModel>();
    return *model_;
  }
  hints_test::HintsJournal& Journal(int maxElements = 4) {
    model_->system->Clear();
    journal_ = std::make_unique<hints_test::HintsJournal>(engine_.Content(), *model_, *interactor_, *rig_->player, maxElements);
    return *journal_;
  }
  // Items "I" (visible), "L" (locked), "H" (hidden); tasks "T" (visible) linking to "L", and "U" (visible).
  hints_test::HintsJournal& Standard() {
    hints_test::HintsModel& model = Model();
    model.Add("I");
    auto& locked = model.Add("L", HintsTab::Items, VisualizationType::Locked);
    model.Add("H", HintsTab::Items, VisualizationType::Hide);
    model.Add("T", HintsTab::Tasks, VisualizationType::Visible, {&locked});
    model.Add("U", HintsTab::Tasks);
    return Journal();
  }
  Lookable& Look(const std::string& id) {
    auto& lookable = engine::World::Get().CreateGameObject("Look" + id).AddComponent<Lookable>();
    lookable.data = &model_->Entity(id);
    return lookable;
  }
  PlainItem& MakeItem(const std::string& id) {
    auto& item = engine::World::Get().CreateGameObject("Item" + id).AddComponent<PlainItem>();
    SetField(item, "_data", engine::Ref<EntityData>(&model_->Entity(id)));
    return item;
  }

  std::unique_ptr<hints_test::HintsModel> model_;
  std::unique_ptr<hints_test::HintsJournal> journal_;
};

TEST_F(HintsJournalTest, IconsFillRowsOfTheirTabAndARowThatTakesNothingStopsTheBuild) {
  hints_test::HintsModel& model = Model();
  for (int i = 0; i < 9; ++i) model.Add("I" + std::to_string(i));
  model.Add("T", HintsTab::Tasks);
  hints_test::HintsJournal& journal = Journal(4);
  std::vector<int> rows;
  for (engine::Transform* row : journal.items->transform().Children())
    rows.push_back(row->gameObject().GetComponent<ContentRow>()->ElementsNumber());
  EXPECT_EQ(rows, (std::vector<int>{4, 4, 1}));
  EXPECT_EQ(journal.Find("I8")->SiblingIndex(), 2);
  EXPECT_EQ(journal.tasks->transform().ChildCount(), 1);

  journal_.reset();
  try {
    Journal(0);
    FAIL() << "built";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Row must have at least one cell");
  }
}

TEST_F(HintsJournalTest, ThePlayersAttentionSelectsOnlyVisibleHintsAndPickingUpSelectsItems) {
  hints_test::HintsJournal& journal = Standard();
  EXPECT_EQ(journal.Current(), "I");  // the first visualizable hint at the start
  int changed = 0;
  journal.visualizer->OnHintChanged.Subscribe([&] { ++changed; });
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string current;
    int changes;
  };
  PlainItem& itemU = MakeItem("U");
  const Case cases[] = {
      {"looking at an item", [&] { interactor_->OnGetInSight.Raise(itemU); }, "I", 0},
      {"picking it up", [&] { rig_->player->OnPickup().Raise(itemU); }, "U", 1},
      {"picking up the same hint again", [&] { rig_->player->OnPickup().Raise(MakeItem("U")); }, "U", 1},
      {"looking at a locked hint's thing", [&] { interactor_->OnGetInSight.Raise(Look("L")); }, "U", 1},
      {"looking at a hidden hint's thing", [&] { interactor_->OnGetInSight.Raise(Look("H")); }, "U", 1},
      {"looking at a visible hint's thing", [&] { interactor_->OnGetInSight.Raise(Look("I")); }, "I", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(journal.Current(), c.current);
    EXPECT_EQ(changed, c.changes);
  }
  EXPECT_TRUE(journal.itemsToggle->IsOn());  // the selection turned its tab on
}

TEST_F(HintsJournalTest, PanelsShowEachPartByItsOpeningAndAbsentPartsShowNothing) {
  hints_test::HintsJournal& journal = Standard();
  // A link selects the locked hint; its parts are all locked, and it has no links.
  journal.visualizer->SelectLink(journal.Find("L")->State()->HintData());
  EXPECT_EQ(journal.Current(), "L");
  EXPECT_EQ(journal.description.Look(), "locked");
  EXPECT_EQ(journal.scene.Look(), "absent");  // no scene icon
  EXPECT_EQ(journal.links.Look(), "absent");  // no links
  // A locked part shows the ads lock when adverts run, the plain one otherwise;
  // while the ad service is not ready it loads, with no button.
  Hint& locked = *journal.Find("L");
  auto* lock = journal.description.lock->GetComponent<engine::ui::Image>();
  EXPECT_EQ(lock->GetSprite(), &journal.lockSprite);
  journal.description.panel->SetLocked(true);
  EXPECT_EQ(lock->GetSprite(), &journal.lockAdsSprite);
  journal.table->SetHint(*journal.description.panel, locked, false, true);
  EXPECT_EQ(journal.description.Look(), "loading");
  EXPECT_FALSE(journal.description.button->Interactable());
  journal.table->SetHint(*journal.description.panel, locked, true, true);
  EXPECT_EQ(journal.description.Look(), "visible");
  // The model opens the set: a redraw on the next batch shows the description.
  model_->system->SetVisualizationType(&model_->set, VisualizationType::Visible, true, false);
  journal.visualizer->SelectLink(journal.Find("I")->State()->HintData());
  EXPECT_EQ(journal.description.Look(), "visible");
}

TEST_F(HintsJournalTest, TheCurrentHintDoneMovesTheSelectionAndThroughLinksOnlyAtTheNextBatch) {
  hints_test::HintsJournal& journal = Standard();
  journal.tasksToggle->SetIsOn(true);
  EXPECT_EQ(journal.Current(), "T");
  model_->system->SetCompleted("T");  // a game event
  EXPECT_EQ(journal.Current(), "U");
  model_->system->SetCompleted("U");  // none left in the tab: the panels clear, the current hint stays
  EXPECT_EQ(journal.Current(), "U");
  EXPECT_EQ(journal.description.Look(), "absent");

  // "T2" completes through its link "I": the icon at once, the selection at the next batch.
  journal_.reset();
  hints_test::HintsModel& model = Model();
  auto& item = model.Add("I");
  model.Add("T2", HintsTab::Tasks, VisualizationType::Visible, {&item});
  model.Add("T3", HintsTab::Tasks);
  hints_test::HintsJournal& second = Journal();
  second.tasksToggle->SetIsOn(true);
  ASSERT_EQ(second.Current(), "T2");
  model.system->SetCompleted("I");
  EXPECT_TRUE(second.Find("T2")->View()->IsCompleted());
  EXPECT_EQ(second.Current(), "T2");
  const std::vector<std::string> none;
  model.system->UpdateSceneFor(none);
  EXPECT_EQ(second.Current(), "T3");
}

TEST_F(HintsJournalTest, LinksSlideFromTheirCountOnInUnscaledTimeAndAClickSelectsTheLinkedHint) {
  hints_test::HintsModel& model = Model();
  auto& a = model.Add("A", HintsTab::Tasks, VisualizationType::Locked);
  auto& b = model.Add("B", HintsTab::Tasks);
  auto& c = model.Add("C", HintsTab::Tasks);
  model.Add("Two", HintsTab::Items, VisualizationType::Visible, {&a, &b});
  model.Add("Three", HintsTab::Items, VisualizationType::Visible, {&a, &b, &c});
  hints_test::HintsJournal& journal = Journal();
  model.system->SetVisualizationType(&model.set, VisualizationType::Visible, true, false);
  engine::Time::SetTimeScale(0);  // the journal is shown while the game is paused
  struct Case {
    const char* id;
    int buttons;
    bool slides;
  };
  for (const Case& c : {Case{"Two", 2, false}, Case{"Three", 3, true}}) {
    SCOPED_TRACE(c.id);
    journal.table->TrySelect(journal.Find(c.id));
    int active = 0;
    for (engine::Transform* child : journal.links.content->transform().Children())
      if (child->gameObject().ActiveSelf() && child->gameObject().GetComponent<HintLinkButton>()) ++active;
    EXPECT_EQ(active, c.buttons);
    std::vector<float> positions{journal.linksScroll->HorizontalNormalizedPosition()};
    engine_->RunFrames(30);
    positions.push_back(journal.linksScroll->HorizontalNormalizedPosition());
    engine_->RunFrames(36);
    positions.push_back(journal.linksScroll->HorizontalNormalizedPosition());
    // At once the right end; half a second on under way (or still), past a second the left end (or still).
    EXPECT_FLOAT_EQ(positions[0], 1);
    if (c.slides) {
      EXPECT_GT(positions[1], 0.01f);
      EXPECT_LT(positions[1], 0.99f);
      EXPECT_FLOAT_EQ(positions[2], 0);
    } else {
      EXPECT_FLOAT_EQ(positions[1], 1);
      EXPECT_FLOAT_EQ(positions[2], 1);
    }
  }
  // A click on the first link selects it, locked as it is.
  HintLinkButton* first = journal.links.content->transform().Children().front()->gameObject().GetComponent<HintLinkButton>();
  first->Click();
  EXPECT_EQ(journal.Current(), "A");
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
