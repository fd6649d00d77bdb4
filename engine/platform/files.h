#pragma once
// Files under the persistent data path. Every path is relative to that folder
// and must stay inside it: absolute paths, ".." segments and empty paths are
// refused with a logged error, as is any access while no data path is set.
//
// Failures log one error naming the file and report false (or nothing); a
// missing file is not an error for ReadAll, Exists or Delete.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
  // The data path joined with `path`; no checks.
  static std::string FullPath(std::string_view path);
  // Whether `path` is a relative path that cannot leave the data folder.
  static bool IsSafeRelativePath(std::string_view path);

  // A file or a folder.
  static bool Exists(std::string_view path);
  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool CreateDirectory(std::string_view path);
  // The whole file; nothing when it is missing (silently) or unreadable (logged).
  static std::optional<std::string> ReadAll(std::string_view path);
  // Writes `<path>.tmp` in the same folder, then renames it over `path`, so a
  // crash or kill never leaves a half-written file at `path`. There is no
  // fsync: power loss is not covered. On failure the old file is untouched
  // and the temporary file is removed.
  static bool WriteAtomic(std::string_view path, std::string_view bytes);
  // Deletes a file; true when it is gone afterwards (a missing file included).
  static bool Delete(std::string_view path);
  // Deletes a folder with everything in it; true when it is gone afterwards.
  static bool DeleteDirectory(std::string_view path);
  // Deletes every file directly inside the folder (not its sub-folders);
  // a missing folder has nothing to delete.
  static bool DeleteFilesIn(std::string_view path);
};

}  // namespace engine
