// The hiding places and look-through points of the game scenes: each shelter is
// bound as a modal interaction and as a shelter, and the antagonist can stand at
// its catch start point; the farm also has a look-through point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "game/antagonist/check_navmesh.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/continuous/continuous.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class HidingContent : public ContentRun {
protected:
  template <class T>
  std::vector<T*> SceneAll() {
    return CurrentScene()->Container()->ResolveAll<T>();
  }
  // Every shelter of the active scene; at least one.
  void CheckShelters() {
    const std::vector<IShelter*> shelters = SceneAll<IShelter>();
    const std::vector<IContinuous*> continuous = SceneAll<IContinuous>();
    ASSERT_FALSE(shelters.empty()) << ActiveScene();
    for (IShelter* shelter : shelters) {
      EXPECT_TRUE(CheckNavmesh::CheckPosition(shelter->Position(), 0.25f))
          << ActiveScene() << ": a catch start point off the mesh at " << engine::Format("{0}", shelter->Position());
      bool bound = false;
      for (IContinuous* c : continuous) bound = bound || c == static_cast<IContinuous*>(shelter);
      EXPECT_TRUE(bound) << ActiveScene() << ": a shelter not bound as a modal interaction";
    }
  }
};

TEST_F(HidingContent, TheFarmAndTheLairHaveSheltersTheAntagonistCanReach) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  CheckShelters();
  int watches = 0;
  for (IContinuous* c : SceneAll<IContinuous>()) watches += dynamic_cast<IWatch*>(c) != nullptr;
  EXPECT_GE(watches, 1) << "a look-through point";

  Project().Resolve<SceneTransfer>().Load("Scenes/Lair");
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
  engine_->RunFrames(2);
  CheckShelters();
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
}

}  // namespace
}  // namespace game
