#pragma once
// A fresh, empty temporary folder made the persistent data path for the
// lifetime of this object; afterwards the folder is removed and the previous
// path is back. For tests and throw-away headless runs.
#include <string>

namespace engine {

class ScopedDataFolder {
public:
  ScopedDataFolder();
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::string previous_;
};

}  // namespace engine
