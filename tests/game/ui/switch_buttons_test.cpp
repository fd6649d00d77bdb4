/*
 * Drives a state switcher through its interface and reads the current state from inside the move
 * hook, which shows that the new state is already stored when the hook runs and that a repeated
 * state still reaches it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/ui/switch_buttons.h"
#include "tests/support/scene_fixture.h"

namespace game {
namespace {

enum class Variant { Default = 0, Skip = 1, None = 2 };

// Notes the state it is told and the CurrentState it sees meanwhile.
class Recording : public SwitchButtons<Variant> {
public:
  std::vector<std::pair<Variant, Variant>> moves;

protected:
  void OnMoveToState(Variant state) override { moves.emplace_back(state, CurrentState()); }
};

class SwitchButtonsTest : public ::testing::Test, protected testing_support::SceneFixture {};

TEST_F(SwitchButtonsTest, TheStateIsStoredBeforeTheVariantIsShownEvenWhenItIsTheSame) {
  auto& buttons = Make("Buttons").gameObject().AddComponent<Recording>();
  EXPECT_EQ(buttons.CurrentState(), Variant::Default);
  IStateSwitcher<Variant>& switcher = buttons;
  // Skip goes in twice running: a switcher that dropped repeats would leave two recorded pairs
  // instead of three.
  for (Variant v : {Variant::Skip, Variant::Skip, Variant::None}) switcher.MoveToState(v);
  EXPECT_EQ(buttons.moves, (std::vector<std::pair<Variant, Variant>>{
                               {Variant::Skip, Variant::Skip}, {Variant::Skip, Variant::Skip}, {Variant::None, Variant::None}}));
}

}  // namespace
}  // namespace game
