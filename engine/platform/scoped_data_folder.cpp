/*
 * Creates a uniquely named folder, points the application's persistent data path at it, and undoes
 * both on destruction. That path is shared by the whole program and each object restores the one
 * it found, so nested objects must be destroyed in reverse order of creation.
 */
#include "engine/platform/scoped_data_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/platform/application.h"

namespace engine {

ScopedDataFolder::ScopedDataFolder() : previous_(Application::PersistentDataPath()) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/grimfield-data-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer; the real
  // folder name is read back from it.
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary data folder from " + pattern);
  path_ = buffer.data();
  Application::SetPersistentDataPath(path_);
}

ScopedDataFolder::~ScopedDataFolder() {
  // With an error_code a failed removal raises no filesystem exception, which would end the
  // program if it left a destructor, and the previous path is still restored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  Application::SetPersistentDataPath(previous_);
}

std::string ScopedDataFolder::ReadRaw(const std::string& path) const {
  std::ifstream in(path_ + "/" + path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ScopedDataFolder::WriteRaw(const std::string& path, std::string_view bytes) const {
  std::ofstream out(path_ + "/" + path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine
