/*
 * Plays the farm's opening cut-scene headlessly and checks it from both ends: what it takes over
 * while it runs and what it gives back. Both tests look up the timeline's objects by path, wait
 * for the director to start, and take the player's lock being released as the sign that the
 * cut-scene is over. The first follows the cameras, the mockup and the fade; the second samples
 * the vibration and the subtitle frame by frame, since those values are gone once the play ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localize.h"
#include "engine/platform_services/haptics.h"
#include "engine/render/camera.h"
#include "engine/timeline/camera_brain.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/settings/camera_settings.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"
#include "game/presentation/timeline/extension_object.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class OpeningCutscene : public FarmInputRun {
protected:
  void SetUp() override {
    // The recorded calls are static and outlive a test, so they are cleared before the farm is set
    // up; leftovers would upset the exact count of two.
    engine::Haptics::Reset();
    FarmInputRun::SetUp();
  }
  // Throws with the path instead of returning null, so a renamed object ends the test with a
  // readable message.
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
  // While the timeline runs, its last camera hangs on the player's camera point, so the view ends
  // where the player's own begins. It has to go back under the timeline afterwards.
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
  // With the view handed back, the camera must have the clipping planes of the settings asset
  // again, whatever the virtual cameras used.
  EXPECT_EQ(camera.FarClipPlane(), settings.ClippingPlanesFar());
  EXPECT_EQ(camera.NearClipPlane(), settings.ClippingPlanesNear());
  ASSERT_NE(ExtensionObject::Instance(), nullptr) << "made when the first scene loaded";
  // It lives in the persistent scene, which is what keeps it through later scene changes.
  EXPECT_EQ(&ExtensionObject::Instance()->gameObject().GetScene(), &engine_->GetWorld().PersistentScene());
}

TEST_F(OpeningCutscene, TheOpeningVibratesOnceAndFadesItsLineInAndOut) {
  auto& director = *Object("Cutscenes/Opening/Timeline").GetComponent<engine::PlayableDirector>();
  engine::GameObject& line = Object("Cutscenes/Opening/Timeline/Subtitle");
  auto& text = *line.GetComponent<engine::ui::Text>();
  auto& localize = *line.GetComponent<engine::localization::Localize>();
  EXPECT_EQ(text.Alpha(), 0);
  // A reference to the live list, so the condition below sees new calls as they are recorded.
  const auto& calls = engine::Haptics::Headless().Calls();
  ASSERT_TRUE(engine_->RunUntil([&] { return director.IsPlaying(); }, 10));

  // Sampled at each frame while the cut-scene runs: the director's time at the
  // stop, and the line's alpha on the way in and at its middle.
  double stoppedAt = -1;
  // A negative value means not sampled yet, which makes each sample the first one that fits. If a
  // moment is missed, the -1 remains and fails the checks at the end.
  float easingIn = -1, middle = -1;
  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] {
    if (stoppedAt < 0 && !calls.empty() && calls.back().kind == engine::HapticsCall::Kind::Stop)
      stoppedAt = director.Time();
    if (easingIn < 0 && director.Time() > 0.14 && director.Time() < 0.18) easingIn = text.Alpha();
    // Since middle is set here, this block runs once, on the first frame past 0.5, and the text is
    // checked while the line is fully shown.
    if (middle < 0 && director.Time() > 0.5) {
      middle = text.Alpha();
      EXPECT_EQ(localize.Term(), "Opening/Farm");
      EXPECT_EQ(text.GetText(), "The farm. Nobody has lived here for years.");
    }
    return !player.Locked();
  }, 120));

  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, engine::HapticsCall::Kind::Constant);
  EXPECT_FLOAT_EQ(calls[0].amplitude, 0.5f);
  EXPECT_FLOAT_EQ(calls[0].frequency, 0.3f);
  EXPECT_EQ(calls[1].kind, engine::HapticsCall::Kind::Stop);
  EXPECT_NEAR(stoppedAt, 0.4, 0.02) << "the clip's end stops it";
  // An alpha strictly between the two limits shows a gradual fade; a line switched on at once
  // would give 0 or 1.
  EXPECT_GT(easingIn, 0.2f);
  EXPECT_LT(easingIn, 0.9f);
  EXPECT_FLOAT_EQ(middle, 1);
  EXPECT_EQ(text.Alpha(), 0);
}

}  // namespace
}  // namespace game
