#pragma once
// A temporary folder removed with its contents at the end of the test.
#include <string>

namespace testing_support {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file below the folder, creating its parent folders.
  void Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

private:
  std::string path_;
};

}  // namespace testing_support
