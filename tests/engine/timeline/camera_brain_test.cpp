/*
 * Steps an engine with one camera brain and two virtual cameras and checks which of them the real
 * camera copies. Poses, priorities and enabled flags are set between steps, and the brain's
 * transform is read only after the step that applies them.
 */
#include "engine/timeline/camera_brain.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene_manager.h"
#include "engine/timeline/register_timeline_types.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Float poses are compared by distance, within 1e-4.
bool Near(const Vector3& a, const Vector3& b) { return math::Distance(a, b) < 1e-4f; }

TEST(CameraBrain, FollowsTheLiveVirtualCameraOnlyWhileEnabled) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", R"({"objects": []})"); });
  RegisterTimelineTypes(engine->Types());
  Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);
  World& world = engine->GetWorld();
  auto& camera = world.CreateGameObject("Main Camera", scene).AddComponent<CameraBrain>();
  auto& wide = world.CreateGameObject("Wide", scene).AddComponent<VirtualCamera>();
  auto& close = world.CreateGameObject("Close", scene).AddComponent<VirtualCamera>();
  GameObject& target = world.CreateGameObject("Target", scene);
  wide.transform().SetPosition({0, 5, 0});
  close.transform().SetPosition({1, 0, 0});
  target.transform().SetPosition({1, 0, 10});
  close.SetLookAt(&target.transform());
  LensSettings lens;
  lens.fieldOfView = 30;
  close.SetLens(lens);

  engine->Step();
  EXPECT_EQ(camera.ActiveVirtualCamera(), &close);  // equal priorities: the later one
  EXPECT_TRUE(Near(camera.transform().Position(), {1, 0, 0}));
  EXPECT_TRUE(Near(camera.transform().Forward(), {0, 0, 1}));  // facing its look-at target
  EXPECT_EQ(camera.Lens().fieldOfView, 30);

  // The priorities were equal until now, so this alone makes wide win over the later camera.
  wide.SetPriority(20);
  engine->Step();
  EXPECT_TRUE(Near(camera.transform().Position(), {0, 5, 0}));

  camera.SetEnabled(false);
  // close is now the only candidate, but the disabled brain does not move to it.
  wide.SetEnabled(false);
  engine->Step();
  EXPECT_TRUE(Near(camera.transform().Position(), {0, 5, 0}));  // switched off: stays put
  camera.SetEnabled(true);
  // Once enabled again, the brain catches up within a single step and takes close's position.
  engine->Step();
  EXPECT_TRUE(Near(camera.transform().Position(), {1, 0, 0}));
}

}  // namespace
}  // namespace engine
