/*
 * Checks how choosing an option in a toggle group or a dropdown reaches subscribers, and what text
 * is on show at that moment. The fixture builds a description whose terms depend on the platform,
 * then records each raised event together with the term visible when it fired. Toggle tests
 * compare that record with the final term, so both the order of the steps and the end state are
 * covered. The dropdown test uses a list of levels instead, as it has no description.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/localization/localize.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/label_selector.h"
#include "tests/support/game/option_widgets.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

class Labels : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  Labels() {
    // Forcing the platform makes pc_ report PC whatever machine runs the test. mobile_ keeps its
    // defaults, and the first test expects "Mobile/" terms from it.
    SetField(pc_, "_isForcedPlatform", true);
    SetField(pc_, "_forcedPlatform", Platforms::PC);
  }
  // A description whose mobile and other-platform terms are "<platform>/<difficulty>",
  // with no entry for Ghost.
  DifficultyDescription& Description(PlatformSettings& platform) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Description");
    go.AddComponent<engine::ui::Text>();
    localize_ = &go.AddComponent<engine::localization::Localize>();
    auto& description = go.AddComponent<DifficultyDescription>();
    // The fields are filled by name, in place of the content that would otherwise set them.
    SetField(description, "_text", engine::Ref<engine::localization::Localize>(localize_));
    engine::OrderedMap<Difficulty, engine::localization::LocalizedString> mobile, other;
    for (Difficulty d : {Difficulty::Low, Difficulty::Medium, Difficulty::Hard}) {
      mobile.Set(d, engine::localization::LocalizedString("Mobile/" + engine::EnumName(d)));
      other.Set(d, engine::localization::LocalizedString("PC/" + engine::EnumName(d)));
    }
    SetField(description, "_descriptions", mobile);
    SetField(description, "_descriptionsPC", other);
    // The platform given here decides which map is read: for Hard, mobile_ leads to "Mobile/Hard"
    // and pc_ to "PC/Hard".
    description.Construct(platform);
    return description;
  }
  // What the selector and its labels raise, in order, with the description term
  // each one saw.
  void Listen(testing_support::DifficultyGroup& group) {
    // The term is read inside the handler, so a description updated after the event would show up
    // here as the previous term.
    group.selector->OnLabelClicked.Subscribe([this](Difficulty d) {
      events_.push_back("OnLabelClicked " + engine::EnumName(d) + " seeing " + Term());
    });
  }
  std::string Term() const { return localize_ ? localize_->Term() : ""; }

  PlatformSettings mobile_;
  PlatformSettings pc_;
  // Points to the component of the latest description built, which its game object owns. It stays
  // null in a test that builds none, and Term() then gives an empty string.
  engine::localization::Localize* localize_ = nullptr;
  std::vector<std::string> events_;
  engine::ScopedLogCapture log_;
};

TEST_F(Labels, SetDefaultLabelThrowsForAMissingValueAndRaisesThroughAToggleThatWasOff) {
  struct Case {
    const char* name;
    Difficulty start;  // the toggle on before (Ghost: none of the listed ones)
    Difficulty value;
    std::vector<std::string> events;
    // The term expected afterwards, even for a case that raises no event.
    const char* term;
  };
  const Case cases[] = {
      {"an off toggle comes back through the click", Difficulty::Ghost, Difficulty::Hard,
       {"OnLabelClicked Hard seeing Mobile/Hard"}, "Mobile/Hard"},
      {"an on toggle raises nothing", Difficulty::Hard, Difficulty::Hard, {}, "Mobile/Hard"},
      {"another toggle turns on", Difficulty::Low, Difficulty::Medium, {"OnLabelClicked Medium seeing Mobile/Medium"},
       "Mobile/Medium"},
  };
  // Each case gets its own description and toggle group, so no selection carries over from the
  // case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    DifficultyDescription& description = Description(mobile_);
    testing_support::DifficultyGroup group = testing_support::MakeDifficultyGroup(
        engine_->GetWorld(), &description, {Difficulty::Low, Difficulty::Medium, Difficulty::Hard});
    // This group has no Ghost toggle, so positions are one below the enum values: Low (1) is at 0
    // and Hard (3) at 2. Setting the toggle without notification keeps the starting state from
    // counting as a choice.
    if (c.start != Difficulty::Ghost) group.toggles[static_cast<int>(c.start) - 1]->SetIsOnWithoutNotify(true);
    Listen(group);
    group.selector->SetDefaultLabel(c.value);
    EXPECT_EQ(events_, c.events);
    // When Hard was already on, the toggle does not change and no event comes, yet the term must
    // still be "Mobile/Hard". The description therefore cannot depend on the toggle's change
    // alone.
    EXPECT_EQ(Term(), c.term);
    EXPECT_TRUE(group.toggles[static_cast<int>(c.value) - 1]->IsOn());
    EXPECT_TRUE(log_->Contains("SetDefaultLabel " + engine::EnumName(c.value)));
  }

  // Ghost has no label here: an exception, and nothing selected or shown.
  events_.clear();
  // A fresh description starts with an empty term; the one from the last case would still hold
  // "Mobile/Medium".
  DifficultyDescription& description = Description(mobile_);
  testing_support::DifficultyGroup group =
      testing_support::MakeDifficultyGroup(engine_->GetWorld(), &description, {Difficulty::Low, Difficulty::Hard});
  Listen(group);
  try {
    group.selector->SetDefaultLabel(Difficulty::Ghost);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Label does not exists");
  }
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Term(), "");
  for (engine::ui::Toggle* toggle : group.toggles) EXPECT_FALSE(toggle->IsOn());
}

TEST_F(Labels, ChoosingALabelShowsItsDescriptionBeforeReportingAndOnlyWhileTheSelectorIsEnabled) {
  DifficultyDescription& description = Description(pc_);
  testing_support::DifficultyGroup group = testing_support::MakeDifficultyGroup(engine_->GetWorld(), &description);
  Listen(group);
  // Without a list of difficulties the group includes Ghost, so the enum value is the position
  // itself, with no offset: Medium is at 2.
  auto toggle = [&](Difficulty d) -> engine::ui::Toggle& { return *group.toggles[static_cast<int>(d)]; };
  toggle(Difficulty::Medium).SetIsOn(true);
  toggle(Difficulty::Medium).SetIsOn(true);  // already on: no change, nothing raised
  toggle(Difficulty::Ghost).SetIsOn(true);   // no description for Ghost: the text stays
  EXPECT_EQ(events_, (std::vector<std::string>{"OnLabelClicked Medium seeing PC/Medium",
                                               "OnLabelClicked Ghost seeing PC/Medium"}));

  events_.clear();
  // The toggle below still changes while the selector's object is inactive, but the selector must
  // neither report it nor touch the description.
  group.selector->gameObject().SetActive(false);
  toggle(Difficulty::Hard).SetIsOn(true);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Term(), "PC/Medium");
}

TEST_F(Labels, ASelectorWithoutDescriptionStillReports) {
  // With no description passed, localize_ stays null, which is why the expected event ends right
  // after "seeing ".
  testing_support::DifficultyGroup group = testing_support::MakeDifficultyGroup(engine_->GetWorld());
  Listen(group);
  group.toggles[static_cast<int>(Difficulty::Low)]->SetIsOn(true);
  EXPECT_EQ(events_, std::vector<std::string>{"OnLabelClicked Low seeing "});
}

TEST_F(Labels, TheGraphicsDropdownReportsLevelsRefusesOtherIndicesAndShowsTheDefault) {
  engine::ui::Dropdown* dropdown = nullptr;
  SelectGraphics& graphics = testing_support::MakeGraphicsDropdown(engine_->GetWorld(), &dropdown);
  auto& localize = dropdown->gameObject().AddComponent<engine::localization::LocalizeDropdown>();
  localize.SetTerms({"Settings/Low", "Settings/Medium", "Settings/High"});
  SetField(graphics, "_localize", engine::Ref<engine::localization::LocalizeDropdown>(&localize));
  std::vector<GraphicsLevel> levels;
  graphics.OnLabelClicked.Subscribe([&](GraphicsLevel level) { levels.push_back(level); });

  // Three levels take the indices 0 to 2, so these are the nearest values outside either end. The
  // exception must come before any event is raised.
  for (int index : {-1, 3}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(graphics.ChangeSettings(index), std::logic_error);
  }
  EXPECT_TRUE(levels.empty());

  // The placeholder texts make the refresh visible: an option still reading "stale" after
  // SetDefaultLabel was never translated again.
  dropdown->SetOptions({{"stale", {}}, {"stale", {}}, {"stale", {}}});
  graphics.SetDefaultLabel(GraphicsLevel::High);
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(levels, std::vector<GraphicsLevel>{GraphicsLevel::High});
  EXPECT_NE(dropdown->Options()[0].text, "stale");  // re-translated (no table: no text)
  graphics.SetDefaultLabel(GraphicsLevel::High);    // no change of value: nothing raised
  EXPECT_EQ(levels, std::vector<GraphicsLevel>{GraphicsLevel::High});
  // Changing the dropdown directly takes the same route as a user's choice, and index 0 is
  // reported as Low.
  dropdown->SetValue(0);
  EXPECT_EQ(levels, (std::vector<GraphicsLevel>{GraphicsLevel::High, GraphicsLevel::Low}));
}

}  // namespace
}  // namespace game
