#pragma once
// The shipped content's object files read as JSON: every component entry of
// every scene and template under content/, with the file and the object it sits on.
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

namespace testing_support {

inline void ForEachContentComponent(
    const std::function<void(const std::filesystem::path& file, const nlohmann::json& object,
                             const nlohmann::json& component)>& visit) {
  const std::filesystem::path content = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json file = nlohmann::json::parse(in);
    if (!file.is_object() || !file.contains("objects")) continue;
    for (const auto& object : file["objects"])
      for (const auto& component : object.value("components", nlohmann::json::array()))
        visit(entry.path(), object, component);
  }
}

}  // namespace testing_support
