/*
 * Builds a label for a completed and for an uncompleted difficulty and checks that Construct alone
 * colours the background, and that Select turns the toggle on.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/core/progress/complete_game_serializer.h"
#include "game/ui/widgets/difficulty_label.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

class DifficultyLabels : public ::testing::Test, protected testing_support::SceneFixture {};

TEST_F(DifficultyLabels, ACompletedDifficultyShowsItsColourFromInjectionAndSelectTurnsTheToggleOn) {
  const engine::Color complete{1, 0.8f, 0, 1};
  CompleteGameSerializer completed;
  // Saved before the labels exist, since they read the completed difficulties when constructed.
  completed.SaveDifficulty(Difficulty::Hard);
  // Low is the counter-example: it was not saved, so its background must stay white.
  for (Difficulty value : {Difficulty::Hard, Difficulty::Low}) {
    SCOPED_TRACE(engine::EnumName(value));
    engine::GameObject& go = Make("Label").gameObject();
    auto& background = go.AddComponent<engine::ui::Image>();
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    // Off without raising the change event, so that a toggle that is on afterwards is the work of
    // Select.
    toggle.SetIsOnWithoutNotify(false);
    auto& label = go.AddComponent<DifficultyLabel>();
    SetField(label, "Toggle", engine::Ref<engine::ui::Toggle>(&toggle));
    SetField(label, "_value", value);
    SetField(label, "_background", engine::Ref<engine::ui::Image>(&background));
    SetField(label, "_completeColor", complete);
    label.Construct(completed);
    EXPECT_EQ(background.GetColor(), value == Difficulty::Hard ? complete : engine::Color::White());
    label.Select();
    EXPECT_TRUE(toggle.IsOn());
  }
}

}  // namespace
}  // namespace game
