#pragma once
// A fresh, empty temporary folder made the persistent data path for the
// lifetime of this object; afterwards the folder is removed and the previous
// path is back. For tests and throw-away headless runs.
#include <string>
#include <string_view>

namespace engine {

class ScopedDataFolder {
public:
  ScopedDataFolder();
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::string& Path() const { return path_; }

  // Straight on disk, past Files, for tests that inspect or damage files.
  // `path` is relative to the folder; a missing file reads as "".
  std::string ReadRaw(const std::string& path) const;
  void WriteRaw(const std::string& path, std::string_view bytes) const;

private:
  std::string path_;
  std::string previous_;
};

}  // namespace engine
