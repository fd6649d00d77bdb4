#pragma once
// The core test engine with audio helpers: clips of known lengths, sources on
// fresh objects, a settings record over the test mixer, phrases made in code,
// and running the loop for a number of seconds (60 frames a second).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "game/base/sounds/phrase_data.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/radio.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/messenger.h"
#include "game/base/ui/open_notes.h"
#include "tests/support/game/fake_pages.h"
#include "game/core/pause/pause.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/presentation/audio/sound_behaviour.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/test_doubles.h"

namespace game::audio_test {

struct FakeRadio : IRadioCall {
  bool calling = false;
  engine::Event<> start, end;
  bool IsCalling() const override { return calling; }
  engine::Event<>& OnCallStart() override { return start; }
  engine::Event<>& OnCallEnd() override { return end; }
};

struct FakeCatch : ICatchPlayer {
  engine::Event<> catchEvent, catchEnd;
  engine::Event<>& OnCatch() override { return catchEvent; }
  engine::Event<>& OnCatchAnimationEnd() override { return catchEnd; }
};

class AudioTest : public core_test::CoreTest {
protected:
  // What the phrase player stands on: the run record, the pause (on the page
  // changer), the dialog line, a radio and a catch the test drives, and the
  // scene's phrase voice (a SoundBehaviour over a source).
  struct Voices {
    explicit Voices(AudioTest& test)
        : settings(test.Asset<DifficultyData>("DifficultyData"), test.Asset<GraphicsData>("GraphicsData"),
                   test.Asset<PlatformSettings>("Mobile")),
          transfer(test.Asset<ScenesData>("ScenesData"), nullptr),
          state(settings, transfer, test.Asset<ScenesData>("ScenesData")),
          pause(pages, nullptr, notes, test.Asset<PlatformSettings>("Mobile")),
          voice(test.Voice("PhraseVoice" + std::to_string(++test._voices), false)),
          phrases(radio, state, pause, messenger, catcher, voice) {}
    ~Voices() {
      phrases.Dispose();
      messenger.Dispose();
      messenger.KillTasks();
      pause.Dispose();
      state.Dispose();
    }
    GameSettings settings;
    SceneTransfer transfer;
    GameState state;
    testing_support::FakePageChanger pages;
    OpenNotes notes;
    Pause pause;
    testing_support::SilentMessageLines lines;
    Messenger messenger{lines};
    FakeRadio radio;
    FakeCatch catcher;
    SoundBehaviour& voice;
    PhrasePlayer phrases;
  };

  // A SoundBehaviour over its own source (fields as content gives them).
  SoundBehaviour& Voice(const std::string& name, bool waitCurrentSound, float delayBetweenClips = 0) {
    engine::GameObject& go = Engine().GetWorld().CreateGameObject(name);
    go.SetActive(false);
    go.AddComponent<engine::AudioSource>();
    auto& voice = go.AddComponent<SoundBehaviour>();
    ReadFields(voice, {{"_audioSource", {{"$ref", name}}},
                       {"_waitCurrentSound", waitCurrentSound},
                       {"_delayBetweenClips", delayBetweenClips}});
    go.SetActive(true);
    return voice;
  }

  engine::AudioClip& Clip(const std::string& name) { return Asset<engine::AudioClip>("Audio/Clips/" + name); }
  engine::AudioMixer& Mixer() { return Asset<engine::AudioMixer>("Audio/Mixer"); }
  engine::AudioSource& Source(const std::string& name) {
    return Engine().GetWorld().CreateGameObject(name).AddComponent<engine::AudioSource>();
  }
  // The record over the test mixer, with further fields as content gives them.
  void FillSounds(SoundsData& sounds, engine::Json fields = engine::Json::object()) {
    if (!fields.contains("_audioMixer")) fields["_audioMixer"] = {{"$asset", "Audio/Mixer"}};
    ReadRecord(sounds, fields);
  }
  PhraseData& Phrase(const std::string& clip, const std::string& term) {
    auto& phrase = *_phrases.emplace_back(std::make_unique<PhraseData>());
    if (!clip.empty()) phrase.SetClip(&Clip(clip));
    phrase.SetMessage(term);
    return phrase;
  }
  void Seconds(double seconds) { Engine().RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  std::string SnapshotName(engine::AudioMixerSnapshot* snapshot) { return snapshot ? snapshot->Name() : "none"; }

private:
  std::vector<std::unique_ptr<PhraseData>> _phrases;
  int _voices = 0;
};

}  // namespace game::audio_test
