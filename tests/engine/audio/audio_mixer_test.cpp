/*
 * Checks mixers loaded from JSON: snapshots, exposed parameters, group volumes and the routing of
 * sources. MixerTest writes a mixer, a clip and a scene, loads the mixer once and reads its
 * parameters as time is moved on by hand. A parameter shows its own value unless the current
 * snapshot lists another, and a value set through SetFloat outranks both until it is cleared. The
 * later tests feed in bad content: a broken asset throws ContentError, while a broken source in a
 * scene is logged and mended.
 */
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine::audio_test {
namespace {

using ::testing::FloatNear;

// Music is listed before its parent Master, so parents have to be found by name whatever the
// order. Menu overrides two parameters; Game lists none and so leaves each at its own value.
constexpr const char* kMixer = R"({"type": "AudioMixer", "fields": {
  "parameters": [{"name": "Music Volume", "value": 0, "exposedAs": "MusicVolume"},
                 {"name": "Sound Volume", "value": 0, "exposedAs": "SoundVolume"},
                 {"name": "Master Volume", "value": -2},
                 {"name": "Lowpass", "value": 22000}],
  "groups": [{"name": "Music", "parent": "Master", "volume": "Music Volume"},
             {"name": "Master", "volume": "Master Volume"},
             {"name": "Sound", "parent": "Master", "volume": "Sound Volume"}],
  "snapshots": [{"name": "Menu", "values": {"Lowpass": 800, "Music Volume": -10}},
                {"name": "Game"}],
  "startSnapshot": "Game"}})";

class MixerTest : public AudioTest {
protected:
  // The order matters: the base writes the files and registers the types before mixer_ is loaded
  // in the last initializer. The clip's 88200 samples at 44100 per second make it 2 seconds long.
  MixerTest()
      : AudioTest([](const testing_support::TempDir& dir) {
          dir.Write("assets/Audio/Mixer.json", kMixer);
          dir.Write("assets/Audio/Two.json", R"({"type": "AudioClip", "fields": {"samples": 88200, "frequency": 44100}})");
          dir.Write("Scenes/A.json", R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "fields": {
              "clip": {"$asset": "Audio/Two"}, "output": {"mixer": {"$asset": "Audio/Mixer"}, "group": "Music"},
              "volume": 0.5, "loop": true, "playOnAwake": true}}]}]})");
        }),
        mixer_(engine_->Content().LoadAsset<AudioMixer>("Audio/Mixer")) {}

  // Just for parameters the mixer has: an unknown name gives an empty optional, which must not be
  // dereferenced.
  float Value(const char* name) { return *mixer_.ParameterValue(name); }

  AudioMixer& mixer_;
};

TEST_F(MixerTest, StartsOnItsStartSnapshot) {
  EXPECT_EQ(mixer_.CurrentSnapshot(), mixer_.FindSnapshot("Game"));
  EXPECT_EQ(Value("Lowpass"), 22000);
  EXPECT_EQ(mixer_.FindSnapshot("Drive"), nullptr);
  EXPECT_FALSE(mixer_.ParameterValue("Reverb").has_value());
}

TEST_F(MixerTest, ASnapshotTransitionReachesItsValuesOnUnscaledTime) {
  // With scaled time standing still, progress can come from unscaled time alone.
  engine_->SetTimeScale(0);
  AudioMixerSnapshot* menu = mixer_.FindSnapshot("Menu");
  menu->TransitionTo(1);
  EXPECT_EQ(mixer_.CurrentSnapshot(), menu);
  EXPECT_TRUE(mixer_.IsTransitioning());
  Seconds(0.5);
  // Halfway from 22000 to 800 is 11400, and halfway from 0 to -10 is -5.
  EXPECT_THAT(Value("Lowpass"), FloatNear(11400, 0.1f));
  EXPECT_THAT(Value("Music Volume"), FloatNear(-5, 1e-4f));
  Seconds(0.5);
  EXPECT_FALSE(mixer_.IsTransitioning());
  // Compared exactly, since a finished transition must land on its targets and not just near them.
  EXPECT_EQ(Value("Lowpass"), 800);
  EXPECT_EQ(Value("Music Volume"), -10);
  EXPECT_EQ(Value("Master Volume"), -2);  // not listed: its own value
}

TEST_F(MixerTest, ATransitionStartsFromWhereTheValuesStand) {
  mixer_.FindSnapshot("Menu")->TransitionTo(1);
  Seconds(0.5);
  // Turning back at the halfway point starts from -5, not from Menu's -10, so half a second later
  // the volume is -2.5.
  mixer_.FindSnapshot("Game")->TransitionTo(1);
  EXPECT_THAT(Value("Music Volume"), FloatNear(-5, 1e-4f));
  Seconds(0.5);
  EXPECT_THAT(Value("Music Volume"), FloatNear(-2.5f, 1e-4f));
  engine_->SimulateBackground(1);  // the audio clock moves in the background too
  EXPECT_EQ(Value("Music Volume"), 0);
  // A length of 0 takes effect inside the call, with no frame in between.
  mixer_.FindSnapshot("Menu")->TransitionTo(0);
  EXPECT_EQ(Value("Lowpass"), 800);
}

TEST_F(MixerTest, AnExposedParameterKeepsItsValueUntilCleared) {
  // The exposed name differs from the parameter's own name, "Music Volume".
  EXPECT_TRUE(mixer_.SetFloat("MusicVolume", -40));
  // Menu asks for -10, but the value set by hand still covers it; clearing that value below
  // uncovers the -10.
  mixer_.FindSnapshot("Menu")->TransitionTo(0);
  float value = 0;
  EXPECT_TRUE(mixer_.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -40);
  EXPECT_TRUE(mixer_.ClearFloat("MusicVolume"));
  EXPECT_TRUE(mixer_.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -10);
}

TEST_F(MixerTest, AnUnknownExposedNameLogsAndFails) {
  ScopedLogCapture log;
  float value = 7;
  EXPECT_FALSE(mixer_.SetFloat("Lowpass", 1));  // a parameter, but not exposed
  EXPECT_FALSE(mixer_.GetFloat("Volume", value));
  // A failed GetFloat leaves the caller's variable as it was.
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "AudioMixer Audio/Mixer has no exposed parameter \"Volume\""));
}

TEST_F(MixerTest, GroupsAddTheirParentsVolumes) {
  mixer_.SetFloat("MusicVolume", -20);
  AudioMixerGroup* music = mixer_.FindGroup("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Parent(), mixer_.FindGroup("Master"));
  EXPECT_EQ(music->VolumeDb(), -20);
  // Music's -20 plus Master's -2.
  EXPECT_EQ(music->EffectiveVolumeDb(), -22);
}

TEST_F(MixerTest, SourcesFromContentRouteToTheirGroup) {
  Scene* scene = engine_->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);
  auto* source = scene->Find("Music")->GetComponent<AudioSource>();
  // The same group object is expected, so the scene's reference must resolve to the mixer already
  // loaded here.
  EXPECT_EQ(source->Output(), mixer_.FindGroup("Music"));
  EXPECT_FLOAT_EQ(source->Clip()->Length(), 2.0f);
  EXPECT_EQ(source->Volume(), 0.5f);
  EXPECT_TRUE(source->IsPlaying());  // play on awake
}

// One broken mixer: the JSON for its fields, and a part of the message that must name the problem.
struct BadMixer {
  const char* fields;
  const char* problem;
};

class BadMixerContent : public ::testing::TestWithParam<BadMixer> {};

TEST_P(BadMixerContent, IsAContentError) {
  // Each case needs its own content, so the engine is made in the test and not in a shared
  // fixture.
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("assets/M.json", std::string(R"({"type": "AudioMixer", "fields": )") + GetParam().fields + "}");
  });
  // Needed before the load, which has to know the "AudioMixer" type.
  RegisterAudioTypes(engine->Types());
  // Caught by hand because the message is checked as well as the type.
  try {
    engine->Content().LoadAsset("M");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().problem));
  }
}

// In the third case G and H are each other's parent, a chain with no top at which adding up
// volumes could stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMixerContent,
    ::testing::Values(
        BadMixer{R"({"parameters": [{"name": "A"}, {"name": "A"}]})", "parameter \"A\" is listed twice"},
        BadMixer{R"({"groups": [{"name": "G", "parent": "Nowhere"}]})", "unknown parent \"Nowhere\""},
        BadMixer{R"({"groups": [{"name": "G", "parent": "H"}, {"name": "H", "parent": "G"}]})", "its own parent"},
        BadMixer{R"({"groups": [{"name": "G", "volume": "V"}]})", "unknown volume parameter \"V\""},
        BadMixer{R"({"snapshots": [{"name": "S", "values": {"X": 1}}]})", "unknown parameter \"X\""},
        BadMixer{R"({"snapshots": [{"name": "S"}], "startSnapshot": "T"})", "start snapshot \"T\""}));

TEST(AudioContent, AClipWithNegativeTimingIsAContentError) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("assets/C.json", R"({"type": "AudioClip", "fields": {"length": -1}})");
  });
  RegisterAudioTypes(engine->Types());
  EXPECT_THROW(engine->Content().LoadAsset("C"), ContentError);
}

TEST(AudioContent, BadSourceContentIsLoggedAndMendedOnAwake) {
  ScopedLogCapture log;
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("assets/M.json", R"({"type": "AudioMixer", "fields": {"groups": [{"name": "Master"}]}})");
    dir.Write("Scenes/A.json", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "fields": {
      "pitch": -2, "output": {"mixer": {"$asset": "M"}, "group": "Music"}}}]}]})");
  });
  RegisterAudioTypes(engine->Types());
  // Unlike a bad asset, a bad source does not stop the load: the scene arrives with the pitch back
  // at 1 and no output, and each problem is logged under the object's name.
  Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);
  auto* source = scene->Find("S")->GetComponent<AudioSource>();
  EXPECT_EQ(source->Pitch(), 1.0f);
  EXPECT_EQ(source->Output(), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "S: the audio source's pitch -2"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "S: the mixer M has no group \"Music\""));
}

}  // namespace
}  // namespace engine::audio_test
