#pragma once
// Player preferences: int, float and text values by key, kept in memory and
// written as one JSON file under the persistent data path.
//
// The host calls Load() at start. Setters only mark the store dirty; Save()
// writes the file (atomically) when something changed and reports failure.
// Reading a key with a getter of another type than it was stored with gives
// the default. A damaged file logs one error and the store starts empty.
//
// The file keeps the keys in the order they were first set, each with its type:
//   {"Sound":{"float":0.5},"Difficulty":{"string":"Low"},"OpenHintsCount":{"int":3}}
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
  static constexpr std::string_view kFileName = "prefs.json";

  // Replaces what is in memory with the file's contents (nothing when it is missing).
  static void Load();
  // Writes the file when something changed since the last Load or Save.
  static bool Save();
  static bool IsDirty();

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // A key or text that is not valid UTF-8, or a float that is not finite, has
  // no spelling in the file: it is refused with a logged error.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
