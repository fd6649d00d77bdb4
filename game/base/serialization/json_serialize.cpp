/*
 * Maps a key to a file in the owner's folder and moves JSON text in and out of it through the
 * save-file encoding. The header's Save and Load templates convert records to and from that text
 * and share the two report functions here.
 */
#include "game/base/serialization/json_serialize.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/base/serialization/save_file_format.h"

namespace game {
namespace {
constexpr std::string_view kExtension = ".gd";
}  // namespace

JsonSerialize::JsonSerialize(std::string_view localDirectory) : _localDirectory(localDirectory) {
  engine::Files::CreateDirectory(_localDirectory);
}

std::string JsonSerialize::FilePath(std::string_view key) const {
  std::string path;
  // Folder, slash, key and extension: "GameProgress" with "GameTime" reserves 12 + 1 + 8 + 3 = 24
  // characters.
  path.reserve(_localDirectory.size() + 1 + key.size() + kExtension.size());
  path += _localDirectory;
  path += '/';
  path += key;
  path += kExtension;
  return path;
}

std::string JsonSerialize::GetFullPath(std::string_view localPath) const {
  return engine::Files::FullPath(FilePath(localPath));
}

bool JsonSerialize::WriteText(std::string_view key, std::string_view json) const {
  // Checked before anything is written, so a refused text leaves the previous file untouched; a
  // text of exactly the maximum length still passes.
  if (json.size() > kMaxSaveTextLength) {
    ReportUnsaved(key, "the text is too long for a save file");
    return false;
  }
  return engine::Files::WriteAtomic(FilePath(key), EncodeSaveFile(json));
}

bool JsonSerialize::ReadText(std::string_view key, std::string& bytes, std::string_view& json) const {
  std::optional<std::string> file = engine::Files::ReadAll(FilePath(key));
  if (!file) return false;  // missing, or unreadable and logged
  // The bytes move to the caller first because the decoded text is a view into them: `bytes` must
  // outlive `json` and stay unmodified.
  bytes = std::move(*file);
  std::string error;
  if (DecodeSaveFile(bytes, json, error)) return true;
  ReportDamaged(key, error);
  return false;
}

bool JsonSerialize::Delete(std::string_view path) const {
  const std::string file = FilePath(path);
  // The result is stored so that a failure here cannot short-circuit the deletion of the save file
  // itself.
  const bool temporaryGone = engine::Files::Delete(file + ".tmp");
  return engine::Files::Delete(file) && temporaryGone;
}

void JsonSerialize::ReportDamaged(std::string_view key, std::string_view reason) const {
  engine::Log::Error("The save file {0} is damaged ({1}); reading it as no data", GetFullPath(key), reason);
}

void JsonSerialize::ReportUnsaved(std::string_view key, std::string_view reason) const {
  engine::Log::Error("Cannot save {0}: {1}", GetFullPath(key), reason);
}

}  // namespace game
