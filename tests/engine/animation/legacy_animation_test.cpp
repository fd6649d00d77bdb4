/*
 * Plays clips on two scene objects and checks which clip is playing, how far it has got and when
 * it ends. Each fixture test starts from a freshly loaded scene and moves time on by running whole
 * engine frames, 60 to the second, so the expected positions follow from frame counts. The wrap
 * mode arithmetic is checked on a bare state, without an engine.
 */
#include "engine/animation/legacy_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/register_animation_types.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Ladder starts idle because its data turns automatic play off, while Fan leaves that field out
// and plays from the start.
class LegacyFixture : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = std::make_unique<testing_support::TestEngine>([](const testing_support::TempDir& dir) {
      dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Ladder", "components": [{"type": "LegacyAnimation", "fields": {"_clip": "Fall", "_playAutomatically": false,
          "_clips": [{"name": "Fall", "length": 0.5}, {"name": "Sway", "length": 1, "wrapMode": "Loop"},
                     {"name": "Hang", "length": 0.25, "wrapMode": "ClampForever"}]}}]},
        {"name": "Fan", "components": [{"type": "LegacyAnimation", "fields": {"_clip": "Spin",
          "_clips": [{"name": "Spin", "length": 1, "wrapMode": "Loop"}]}}]}]})");
    });
    // Must come before the load, since the scene names its components by type.
    RegisterAnimationTypes((*engine_)->Types());
    Scene* scene = (*engine_)->Scenes().LoadScene("Scenes/A");
    // A fatal failure in SetUp also skips the test body, so no test runs with null components.
    ASSERT_NE(scene, nullptr);
    ladder_ = scene->Find("Ladder")->GetComponent<LegacyAnimation>();
    fan_ = scene->Find("Fan")->GetComponent<LegacyAnimation>();
  }
  std::unique_ptr<testing_support::TestEngine> engine_;
  LegacyAnimation* ladder_ = nullptr;
  LegacyAnimation* fan_ = nullptr;
};

TEST_F(LegacyFixture, DefaultClipPlaysOnceForItsLength) {
  EXPECT_FALSE(ladder_->IsPlaying());
  ASSERT_TRUE(ladder_->Play());
  EXPECT_TRUE(ladder_->IsPlaying("Fall"));
  (*engine_)->RunFrames(29);  // 0.483 s
  EXPECT_TRUE(ladder_->IsPlaying());
  (*engine_)->RunFrames(1);
  // Frame 30 brings the clip to 0.5 s, its full length.
  EXPECT_FALSE(ladder_->IsPlaying());
  EXPECT_EQ(ladder_->GetState("Fall")->time, 0);  // rewound
}

TEST_F(LegacyFixture, PlayingAnotherClipStopsTheFirstAndWrapModesHold) {
  ladder_->Play("Sway");
  (*engine_)->RunFrames(90);
  EXPECT_TRUE(ladder_->IsPlaying("Sway"));
  // 90 frames are 1.5 s, and looping over a length of 1 s leaves 0.5.
  EXPECT_NEAR(ladder_->GetState("Sway")->NormalizedTime(), 0.5f, 1e-3f);
  ladder_->Play("Hang");
  EXPECT_FALSE(ladder_->IsPlaying("Sway"));
  (*engine_)->RunFrames(60);
  // 60 frames are four times this clip's length, yet ClampForever keeps it playing, held at its
  // end, until Stop().
  EXPECT_TRUE(ladder_->IsPlaying("Hang"));
  EXPECT_FLOAT_EQ(ladder_->GetState("Hang")->NormalizedTime(), 1);
  ladder_->Stop();
  EXPECT_FALSE(ladder_->IsPlaying());
}

TEST_F(LegacyFixture, PlaysAutomaticallyWhenEnabledAndStopsWhenDisabled) {
  EXPECT_TRUE(fan_->IsPlaying("Spin"));
  (*engine_)->RunFrames(10);
  fan_->SetEnabled(false);
  EXPECT_FALSE(fan_->IsPlaying());
  fan_->SetEnabled(true);
  EXPECT_TRUE(fan_->IsPlaying());
  // Enabling starts the clip anew instead of resuming after the 10 frames already played.
  EXPECT_EQ(fan_->GetState("Spin")->time, 0);
}

// With a length of 2, Loop at -0.5 wraps to 1.5, which gives 0.75. PingPong at 3 is on its way
// back at 1, which gives 0.5.
TEST(LegacyAnimationState, NormalizedTimeStaysWithinOnePassAlsoBackwards) {
  struct Case {
    WrapMode mode;
    double time;
    float expected;
  };
  const Case cases[] = {
      {WrapMode::Loop, 2.5, 0.25f},      {WrapMode::Loop, -0.5, 0.75f},     {WrapMode::PingPong, 1.5, 0.75f},
      {WrapMode::PingPong, 3, 0.5f},     {WrapMode::PingPong, -0.5, 0.25f}, {WrapMode::PingPong, -3, 0.5f},
      {WrapMode::Once, 3, 1.0f},         {WrapMode::ClampForever, -1, 0.0f},
  };
  for (const Case& c : cases) {
    LegacyAnimationState state{LegacyClip{"Clip", 2, c.mode, 1}};
    state.time = c.time;
    EXPECT_FLOAT_EQ(state.NormalizedTime(), c.expected) << EnumName(c.mode) << " at " << c.time;
  }
}

TEST_F(LegacyFixture, UnknownClipIsRefusedWithOneWarning) {
  ScopedLogCapture log;
  EXPECT_FALSE(ladder_->Play("Jump"));
  EXPECT_FALSE(ladder_->Play("Jump"));
  // Both calls are refused, but the repeated name is logged once.
  EXPECT_EQ(log->Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "LegacyAnimation on Ladder: no clip 'Jump'"));
  EXPECT_FALSE(ladder_->IsPlaying("Jump"));
}

}  // namespace
}  // namespace engine
