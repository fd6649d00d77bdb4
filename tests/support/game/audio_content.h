#pragma once
// A mixer asset with the game's five snapshots and two exposed volumes, for
// tests that write their own content ("assets/Audio/Mixer.json").
namespace testing_support {

inline constexpr const char* kMixerJson = R"({"type": "AudioMixer", "fields": {
  "parameters": [{"name": "Music", "value": 0, "exposedAs": "MusicVolume"},
                 {"name": "Sound", "value": 0, "exposedAs": "SoundVolume"},
                 {"name": "Lowpass", "value": 22000}],
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": "Music"},
             {"name": "Sound", "parent": "Master", "volume": "Sound"}],
  "snapshots": [{"name": "Menu", "values": {"Lowpass": 800}}, {"name": "Game"}, {"name": "CutScene"},
                {"name": "RadioZone", "values": {"Lowpass": 3000}}, {"name": "Drive"}],
  "startSnapshot": "Menu"}})";

}  // namespace testing_support
