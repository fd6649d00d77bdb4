#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "game/presentation/audio/ambient_sounds.h"
#include "tests/support/game/audio_fixture.h"

namespace game {
namespace {

using audio_test::AudioTest;

class AmbientTest : public AudioTest {
protected:
  // An emitter with fixed draws: pitch, play time 4 s, pause 1 s, start delay 0.5 s.
  EvnironmentSoundHandler& Emitter(const std::string& name, float pitch, bool waitForClipEnd, const char* clip) {
    auto& go = Engine().GetWorld().CreateGameObject(name);
    go.SetActive(false);
    go.transform().SetLocalPosition({1, 0, 0});
    source_ = &go.AddComponent<engine::AudioSource>();
    auto& emitter = go.AddComponent<EvnironmentSoundHandler>();
    ReadFields(emitter, {{"_audioSource", {{"$ref", name}}}, {"_waitForClipEnd", waitForClipEnd},
                         {"_minDuration", 4}, {"_maxDuration", 4}, {"_minPauseTime", 1}, {"_maxPauseTime", 1},
                         {"_minPitch", pitch}, {"_maxPitch", pitch}, {"_startDelayMin", 0.5}, {"_startDelayMax", 0.5},
                         {"_positionSpread", {0, 0, 0}}, {"_audioClips", {{{"$asset", std::string("Audio/Clips/") + clip}}}}});
    go.SetActive(true);
    return emitter;
  }
  engine::AudioSource* source_ = nullptr;
};

TEST_F(AmbientTest, PlayTimeIsDividedByThePitchUnlessItWaitsForTheClip) {
  Emitter("Cricket", 2, false, "Fifteen");
  Seconds(0.55);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_FLOAT_EQ(source_->Pitch(), 2);
  EXPECT_EQ(source_->transform().LocalPosition(), engine::Vector3(1, 0, 0));  // no spread: its spot
  Seconds(1.9);
  EXPECT_TRUE(source_->IsPlaying());
  Seconds(0.1);  // 2 s after the start
  EXPECT_FALSE(source_->IsPlaying());
  Seconds(1);  // the pause, then the next play
  EXPECT_TRUE(source_->IsPlaying());

  Emitter("Owl", 2, true, "Fifteen");  // 15 s at pitch 2 last 7.5 s
  Seconds(0.5 + 3);
  EXPECT_TRUE(source_->IsPlaying());
  Seconds(4.6);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AmbientTest, ReEnablingRunsOneFreshCycle) {
  EvnironmentSoundHandler& emitter = Emitter("Wind", 1, false, "Fifteen");
  Seconds(1);
  emitter.gameObject().SetActive(false);
  Seconds(0.1);
  emitter.gameObject().SetActive(true);
  Seconds(0.3);
  EXPECT_FALSE(source_->IsPlaying());  // the fresh cycle waits its start delay
  Seconds(0.3);
  EXPECT_TRUE(source_->IsPlaying());
  Seconds(3.8);  // one cycle: it stops 4 s after its own start, not the old one's
  EXPECT_TRUE(source_->IsPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source_->IsPlaying());
}

class CarSoundTest : public AudioTest {
protected:
  CarSound& Car() {
    auto& go = Engine().GetWorld().CreateGameObject("Car");
    go.SetActive(false);
    main_ = &go.AddComponent<engine::AudioSource>();
    auto& accelGo = Engine().GetWorld().CreateGameObject("Accel");
    accel_ = &accelGo.AddComponent<engine::AudioSource>();
    auto& car = go.AddComponent<CarSound>();
    ReadFields(car, {{"_main", {{"$ref", "Car"}}}, {"_minMainVolume", 0.2}, {"_acceleration", {{"$ref", "Accel"}}},
                     {"_maxAccelTime", 0.09}, {"_minAccelTime", 0.1}});
    go.SetActive(true);
    return car;
  }
  engine::AudioSource* main_ = nullptr;
  engine::AudioSource* accel_ = nullptr;
};

TEST_F(CarSoundTest, TheInputDrivesVolumePitchAndTheAccelerationLayer) {
  CarSound& car = Car();
  car.Play();
  EXPECT_FLOAT_EQ(main_->Volume(), 0.2f);
  EXPECT_FLOAT_EQ(accel_->Volume(), 0);
  const float step = engine::Time::FixedDeltaTime();  // 0.02 s
  struct Step {
    float input;
    float accelTime;  // after the step
    bool deccel;
    float volume;
  };
  // Held for longer than the rise time (0.09 s): the time passes it by one
  // step, then the layer falls; easing off and releasing bring the time back.
  Step steps[] = {{1, step, false, 1},     {1, 2 * step, false, 1}, {1, 3 * step, false, 1},
                  {1, 4 * step, false, 1}, {1, 5 * step, false, 1}, {1, 5 * step, true, 1},
                  {0.5f, step, true, 0.75f}, {0, 0, true, 0.2f}};
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    car.UpdateSound(s.input);
    EXPECT_NEAR(car.AccelTime(), s.accelTime, 1e-5f);
    EXPECT_EQ(car.Deccel(), s.deccel);
    EXPECT_NEAR(main_->Volume(), s.volume, 1e-5f);
    EXPECT_NEAR(main_->Pitch(), 1 + 0.75f * s.accelTime, 1e-5f);
  }
  // Released before the rise time: the layer falls at once and the time stays.
  car.UpdateSound(1);
  car.UpdateSound(1);
  EXPECT_FALSE(car.Deccel());
  car.UpdateSound(0);
  EXPECT_TRUE(car.Deccel());
  EXPECT_NEAR(car.AccelTime(), 2 * step, 1e-5f);
  EXPECT_NEAR(main_->Pitch(), 1 + 0.75f * 2 * step, 1e-5f);
  car.Stop();
  EXPECT_FALSE(main_->IsPlaying());
  EXPECT_FALSE(accel_->IsPlaying());
}

}  // namespace
}  // namespace game
