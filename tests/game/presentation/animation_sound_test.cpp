/*
 * Plays an animator state whose events call into a sound component, and checks what the audio
 * source does at each moment. The fixture builds the controller and the clips once per test, and a
 * helper then assembles a door with or without a source. The tests start the state, advance time
 * past an event and look at the source, the one-shots and the log. Changes to the controller have
 * to be made and built before the door is created.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "game/presentation/animations/animation_sound.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

// A door whose "Creak" state (1 s) sounds its source at 0.2 and a one-shot at 0.5.
class AnimationSounds : public ::testing::Test, protected FaderFixture {
protected:
  AnimationSounds() {
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    engine::AnimatorStateDefinition idle;
    idle.name = "Idle";
    engine::AnimatorStateDefinition creak;
    creak.name = "Creak";
    creak.length = 1;
    creak.events.push_back({0.2f, "PlaySound", {}});
    // The key is copied into the event here, so changing the member later does not change the
    // event. Its default value is already set, since member initializers run before the
    // constructor's body.
    creak.events.push_back({0.5f, "PlayOneShotClip", std::string(oneShotKey_)});
    layer.root.states = {idle, creak};
    controller_.layers.push_back(layer);
    controller_.Build();
    auto clip = std::make_unique<engine::AudioClip>();
    clip->SetLength(0.3f);
    hit_ = clip.get();
    engine_->Content().AddAsset("Audio/Hit", std::move(clip));
    // Longer than the 1 s state, so the source's clip is not over when the state ends.
    creakClip_.SetLength(2);
  }

  // Without a source, source_ stays null, and a test must not read it.
  AnimationSound& Door(bool withSource) {
    engine::GameObject& go = Asleep("Door");
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(&controller_);
    auto& sound = go.AddComponent<AnimationSound>();
    SetField(sound, "_animator", engine::Ref<engine::Animator>(&animator));
    SetField(sound, "_animatorStateName", std::string("Creak"));
    if (withSource) {
      source_ = &go.AddComponent<engine::AudioSource>();
      source_->SetClip(&creakClip_);
      SetField(sound, "_sound", engine::Ref<engine::AudioSource>(source_));
    }
    // Woken last, when the animator, the state name and the source are in place.
    Wake(go);
    return sound;
  }

  const char* oneShotKey_ = "Audio/Hit";
  engine::AnimatorController controller_;
  engine::AudioClip creakClip_;
  engine::AudioClip* hit_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

TEST_F(AnimationSounds, AnimationEventsPlayTheSourceAndAOneShotClip) {
  AnimationSound& door = Door(true);
  engine::Task<> play = door.Play();
  Seconds(0.1);
  EXPECT_FALSE(source_->IsPlaying());
  Seconds(0.1);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_EQ(source_->Clip(), &creakClip_);
  EXPECT_TRUE(source_->PlayingOneShots().empty());
  Seconds(0.3);
  // 0.5 s in all have passed, the time of the second event. The size is asserted because the next
  // line reads the first element.
  ASSERT_EQ(source_->PlayingOneShots().size(), 1u);
  EXPECT_EQ(source_->PlayingOneShots()[0].clip, hit_);
  Seconds(0.6);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
}

TEST_F(AnimationSounds, WithoutASourceTheEventsDoNothing) {
  engine::ScopedLogCapture log;
  AnimationSound& door = Door(false);
  engine::Task<> play = door.Play();
  Seconds(1.1);
  door.PlaySound();
  door.PlayOneShotClip(hit_);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, ""));
}

TEST_F(AnimationSounds, AnUnknownClipIsOneLoggedErrorAndPlaysNothing) {
  oneShotKey_ = "Audio/Missing";
  // State 1 is "Creak" and its event 1 is the one-shot. The controller is built again before the
  // door takes it.
  controller_.layers[0].root.states[1].events[1].argument = std::string(oneShotKey_);
  controller_.Build();
  engine::ScopedLogCapture log;
  AnimationSound& door = Door(true);
  engine::Task<> play = door.Play();
  Seconds(1.1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Audio/Missing"));
  EXPECT_TRUE(source_->PlayingOneShots().empty());
  EXPECT_TRUE(play.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace game::fader_test
