#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/timeline/camera_brain.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/image.h"
#include "game/base/settings/camera_settings.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"
#include "game/presentation/timeline/extension_object.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class OpeningCutscene : public FarmInputRun {
protected:
  engine::GameObject& Object(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    if (!go) throw std::runtime_error(std::string("no ") + path);
    return *go;
  }
};

TEST_F(OpeningCutscene, TheFarmOpensWithTheTimelineFromTheStartPoseAndHandsTheViewBack) {
  auto& director = *Object("Cutscenes/Opening/Timeline").GetComponent<engine::PlayableDirector>();
  engine::Camera& camera = SceneService<CameraMotion>().Camera();
  auto& brain = *camera.GetComponent<engine::CameraBrain>();
  engine::GameObject& mockup = Object("Rig/PlayerMockup");
  engine::Transform& first = Object("Cutscenes/Opening/Timeline/FirstCamera").transform();
  engine::Transform& last = Object("Cutscenes/Opening/Timeline/LastCamera").transform();
  engine::Transform& start = Object("Cutscenes/Opening/StartPosition").transform();
  auto& fade = *Object("Cutscenes/Opening/Timeline/Fade").GetComponent<engine::ui::Image>();
  EXPECT_EQ(director.ExtrapolationMode(), engine::DirectorWrapMode::None) << "the play must end";
  ASSERT_TRUE(engine_->RunUntil([&] { return director.IsPlaying(); }, 10));

  Player& player = SceneService<Player>();
  EXPECT_TRUE(player.Locked());
  EXPECT_TRUE(brain.Enabled());
  EXPECT_TRUE(mockup.ActiveSelf());
  EXPECT_EQ(first.Position(), start.Position());
  EXPECT_EQ(last.Parent(), &player.CameraPoint());
  engine_->RunFrames(2);
  EXPECT_EQ(brain.ActiveVirtualCamera(), first.gameObject().GetComponent<engine::VirtualCamera>());
  EXPECT_GT(fade.Alpha(), 0.5f) << "it fades in from black";

  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  EXPECT_FALSE(brain.Enabled());
  EXPECT_FALSE(mockup.ActiveSelf());
  EXPECT_EQ(first.Parent(), &Object("Cutscenes/Opening/Timeline").transform());
  EXPECT_EQ(last.Parent(), &Object("Cutscenes/Opening/Timeline").transform());
  EXPECT_EQ(fade.Alpha(), 0);
  auto& settings = engine_->Content().LoadAsset<CameraSettings>("Settings/CameraSettings");
  EXPECT_EQ(camera.FarClipPlane(), settings.ClippingPlanesFar());
  EXPECT_EQ(camera.NearClipPlane(), settings.ClippingPlanesNear());
  ASSERT_NE(ExtensionObject::Instance(), nullptr) << "made when the first scene loaded";
  EXPECT_EQ(&ExtensionObject::Instance()->gameObject().GetScene(), &engine_->GetWorld().PersistentScene());
}

}  // namespace
}  // namespace game
