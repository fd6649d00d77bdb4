// The view camera's switch: off while a modal interaction runs, and for good
// once travel has begun.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/composition/scenes/continuous_camera_activation.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/game_ender.h"
#include "game/ui/scene_icons.h"
#include "tests/support/game/modal_fixture.h"

namespace game::player_test {
namespace {

// Adds to the modal fixture a way to change an interaction's permission record while that
// interaction is running.
class ViewCameraTest : public ModalFixture {
protected:
  static void Rewrite(FakeContinuous& c, bool showCursor) {
    // Only the last value, the cursor, varies between calls. The others are fixed, so a rewrite
    // differs in one known flag.
    c.data.ChangeData(&c, &c, &c, true, true, false, false, false, showCursor);
  }
};

// A travel map of one icon, clicked by the test.
class OneIconMap : public ISelector<SceneIcon> {
public:
  engine::Event<SceneIcon&, SelectResult>& OnSelect() override { return select; }
  // Public so that the test can raise a selection directly, as if an icon had been clicked.
  engine::Event<SceneIcon&, SelectResult> select;
};

TEST_F(ViewCameraTest, OffDuringInteractionsAndForGoodAfterTravel) {
  FakeContinuous& a = Interaction();
  MakeServices();
  engine::GameObject& view = engine_->GetWorld().CreateGameObject("ViewCamera");
  auto& camera = view.AddComponent<engine::Camera>();
  GameEnder ender(run_->scenes, run_->transfer);
  ExitScene exit(ender);
  OneIconMap map;
  Travel travel(exit, map, run_->transfer, nullptr);
  // Built last, as it takes the camera, the interaction control and the travel by reference.
  ContinuousCameraActivation activation(camera, *control_, travel);
  a.enter.Raise();
  EXPECT_FALSE(view.ActiveSelf());
  // A change of the record in the middle of an interaction, even one that shows the cursor, must
  // not bring the view back. Only the exit does.
  Rewrite(a, true);
  EXPECT_FALSE(view.ActiveSelf());
  a.exit.Raise();
  EXPECT_TRUE(view.ActiveSelf());

  auto& icon = engine_->GetWorld().CreateGameObject("Icon").AddComponent<SceneIcon>();
  map.select.Raise(icon, SelectResult::Available);  // travel begins
  EXPECT_FALSE(view.ActiveSelf());
  a.enter.Raise();
  // The same exit switched the view on before travel. Now it must stay off, so travel outranks the
  // end of an interaction.
  a.exit.Raise();
  EXPECT_FALSE(view.ActiveSelf());
  // Disposed before the travel it was built on.
  activation.Dispose();
  travel.Dispose();
}

}  // namespace
}  // namespace game::player_test
