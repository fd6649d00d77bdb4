#pragma once
// The base class of every save-file owner. An owner names its folder once, at
// construction, and a key at each call; the file of a key is
// "<persistent data path>/<folder>/<key>.gd", holding one Wrapper record.
//
//   class ClearTimeCounter : public JsonSerialize, public IProgressSerializer {
//     ClearTimeCounter() : JsonSerialize("GameProgress") {}
//     bool Save() override { return JsonSerialize::Save(Wrapper<float>(GameTime), "GameTime"); }
//     bool TryLoad() override {
//       auto data = Load<Wrapper<float>>("GameTime");
//       ...
//     }
//   };
//
// Saving writes "<key>.gd.tmp" and renames it over the file, so a crash never
// leaves half a file; a failure keeps the old file, is logged and reported.
// Loading gives nothing for a missing file (no error) and for a file that is
// not exactly a save file of the record's JSON (one error naming the file).
// A leftover "<key>.gd.tmp" is never read; the next Save or Delete of the key
// removes it.
#include <optional>
#include <string>
#include <string_view>

#include "game/base/serialization/save_json.h"

namespace game {

class JsonSerialize {
public:
  // Creates the folder under the persistent data path when it is missing.
  explicit JsonSerialize(std::string_view localDirectory);
  virtual ~JsonSerialize() = default;

  const std::string& LocalDirectory() const { return _localDirectory; }

  // The full path of the file of a key.
  std::string GetFullPath(std::string_view localPath) const;

  template <class T>
  bool Save(const T& data, std::string_view path) const;

  template <class T>
  std::optional<T> Load(std::string_view path) const;

  // Deletes the file of a key and a leftover temporary file; true when both are gone.
  bool Delete(std::string_view path) const;

private:
  std::string FilePath(std::string_view key) const;
  bool WriteText(std::string_view key, std::string_view json) const;
  // The file's bytes and the JSON text inside them; false when missing or damaged.
  bool ReadText(std::string_view key, std::string& bytes, std::string_view& json) const;
  void ReportDamaged(std::string_view key, std::string_view reason) const;
  void ReportUnsaved(std::string_view key, std::string_view reason) const;

  std::string _localDirectory;
};

template <class T>
bool JsonSerialize::Save(const T& data, std::string_view path) const {
  std::string json;
  std::string error;
  if (!WriteSaveJson(data, json, error)) {
    ReportUnsaved(path, error);
    return false;
  }
  return WriteText(path, json);
}

template <class T>
std::optional<T> JsonSerialize::Load(std::string_view path) const {
  std::string bytes;
  std::string_view json;
  if (!ReadText(path, bytes, json)) return std::nullopt;
  T data{};
  std::string error;
  if (!ReadSaveJson(json, data, error)) {
    ReportDamaged(path, error);
    return std::nullopt;
  }
  return data;
}

}  // namespace game
