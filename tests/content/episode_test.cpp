// The episode on the game's content: the farm's first steps through the input
// bindings (as content/scripts/episode-walk plays them), the saved world across
// travel and restart, the treehouse's plot, and the first lair visit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/format.h"
#include "engine/input/input_source.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/plot/treehouse_states.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/world_objects.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class Episode : public FarmInputRun {
protected:
  template <class T>
  T& Find(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<T>();
  }
};

TEST_F(Episode, TheFarmStartsWithTheGateLockedAndTheClosedEggBoxOpensTheGates) {
  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  EXPECT_EQ(Find<TwoSideDoor>("Gate/Leaf").StateTitle(), OpeningState::Locked);
  engine_->RunFrames(60);
  Hold("LookHorizontal", -40, 36);
  Hold("MovementForward", 1, 50);
  engine_->RunFrames(20);
  Tap("Interaction");
  ASSERT_TRUE(Active("Doors/Markers/ShedOpened"));
  engine_->RunFrames(40);
  Hold("MovementForward", 1, 125);
  engine_->RunFrames(20);
  Tap("Interaction");
  ASSERT_TRUE(engine_->RunUntil([&] { return Active("Doors/Markers/CellarOpened"); }, 90));
  Hold("LookHorizontal", 40, 36);
  engine_->RunFrames(10);
  IInteractable* target = SceneService<Interactor>().AvailableTarget();
  EXPECT_EQ(target, &Find<OpenEggsBox>("Objects/EggBox"))
      << engine::Format("{0} {1}", player.Position(), engine::Camera::Main()->transform().Forward());
  Tap("Interaction");
  EXPECT_TRUE(Active("Markers/GatesOpen"));
  EXPECT_EQ(Find<FarmInitializer>("Plot").CurrentState, FarmState::OpenGates);
  EXPECT_EQ(Find<TwoSideDoor>("Gate/Leaf").StateTitle(), OpeningState::Closed);
}

}  // namespace
}  // namespace game
