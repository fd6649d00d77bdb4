#pragma once
// Audio content for tests that write their own: a mixer with the game's five
// snapshots and two exposed volumes ("assets/Audio/Mixer.json"), clips of known
// lengths ("Audio/Clips/Half", "One", "Two", "Four", "Fifteen": 0.5, 1, 2, 4
// and 15 s), a mixer with only "Menu" and "Game" ("Audio/SmallMixer"), and an English string table with the terms "Line/A" ("Hello"),
// "Line/B" ("Bye") and "Line/Empty" (empty).
#include <string>

#include "tests/support/temp_dir.h"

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

inline void WriteAudioContent(const TempDir& dir) {
  for (auto [name, length] : {std::pair{"Half", "0.5"}, {"One", "1"}, {"Two", "2"}, {"Four", "4"}, {"Fifteen", "15"}})
    dir.Write(std::string("assets/Audio/Clips/") + name + ".json",
              std::string(R"({"type": "AudioClip", "fields": {"length": )") + length + "}}");
  dir.Write("assets/Audio/SmallMixer.json", R"({"type": "AudioMixer", "fields": {
    "parameters": [{"name": "Music", "value": 0, "exposedAs": "MusicVolume"}],
    "snapshots": [{"name": "Menu"}, {"name": "Game"}]}})");
  dir.Write("Localization/English.json", R"({"Line/A": "Hello", "Line/B": "Bye", "Line/Empty": ""})");
}

// A project.json text with one language, English, added.
inline std::string WithLocalization(std::string projectJson) {
  auto end = projectJson.rfind('}');
  return projectJson.substr(0, end) + R"(, "localization": {"languages": ["English"]}})";
}

}  // namespace testing_support
