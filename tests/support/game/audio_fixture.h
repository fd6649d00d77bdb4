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
#include "tests/support/game/core_fixture.h"

namespace game::audio_test {

class AudioTest : public core_test::CoreTest {
protected:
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
};

}  // namespace game::audio_test
