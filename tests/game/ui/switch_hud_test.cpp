/*
 * Builds an enabled switcher over one fader, invokes the action that holds a second one, and
 * checks that the first closes, the second opens and the switcher works the second from then on.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "game/ui/switch_hud.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

TEST_F(UiFixture, SwitchHudMovesTheSwitchOntoItsFader) {
  // With a duration of 0 the alpha can be checked right after the call, without stepping a frame.
  CanvasFader& walking = Fader(Object("Walking"), 0);
  CanvasFader& riding = Fader(Object("Riding"), 0);
  auto& switcher = Object("Switch").AddComponent<AnimatableOpenSwitcher>();
  SetField(switcher, "_open", engine::Ref<CanvasFader>(&walking));
  switcher.Enable();
  SwitchHud action;
  SetField(action, "_switcher", engine::Ref<AnimatableOpenSwitcher>(&switcher));
  SetField(action, "_fader", engine::Ref<CanvasFader>(&riding));
  EXPECT_TRUE(action.TryInvoke());
  EXPECT_EQ(walking.CurrentAlpha(), 0);
  EXPECT_FALSE(walking.GetComponent<engine::ui::CanvasGroup>()->Interactable());
  EXPECT_EQ(riding.CurrentAlpha(), 1);
  EXPECT_TRUE(riding.GetComponent<engine::ui::CanvasGroup>()->Interactable());
  switcher.Disable();
  EXPECT_EQ(riding.CurrentAlpha(), 0) << "the switch now works the new fader";
}

}  // namespace
}  // namespace game::ui_test
