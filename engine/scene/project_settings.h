#pragma once
// Project settings (content/project.json): build scenes by index, the 32 named
// layers and their collision matrix, tags, navigation areas, input actions,
// quality levels and the fixed step. Modules read their own sections from Raw().
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ProjectSettings {
public:
  static constexpr int kLayerCount = 32;

  // Throws ContentError naming the file and the member when the file is bad.
  static ProjectSettings Load(const std::string& path);
  static ProjectSettings FromJson(const nlohmann::ordered_json& json, const std::string& file = "project.json");

  // The settings of the running engine (set by the engine, or by tests).
  static const ProjectSettings& Current();
  // Installs settings as the current ones; returns the previous (null for the defaults).
  static const ProjectSettings* SetCurrent(const ProjectSettings* settings);

  const std::vector<std::string>& Scenes() const { return scenes_; }
  int SceneIndex(std::string_view path) const;
  const std::string& LayerName(int layer) const { return layers_.at(static_cast<std::size_t>(layer)); }
  // -1 for a name that is no layer.
  int LayerIndex(std::string_view name) const;
  bool LayersCollide(int a, int b) const { return (collides_[static_cast<std::size_t>(a)] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  std::uint32_t CollisionMask(int layer) const { return collides_[static_cast<std::size_t>(layer)]; }
  const std::vector<std::string>& Tags() const { return tags_; }
  bool IsTag(std::string_view tag) const;
  const std::vector<std::string>& NavigationAreas() const { return navigationAreas_; }
  const std::vector<std::string>& InputActions() const { return inputActions_; }
  const std::vector<std::string>& QualityLevels() const { return qualityLevels_; }
  int DefaultQualityLevel() const { return defaultQuality_; }
  double FixedTimestep() const { return fixedTimestep_; }
  const nlohmann::ordered_json& Raw() const { return raw_; }

private:
  std::vector<std::string> scenes_;
  std::array<std::string, kLayerCount> layers_{};
  std::array<std::uint32_t, kLayerCount> collides_{};
  std::vector<std::string> tags_;
  std::vector<std::string> navigationAreas_;
  std::vector<std::string> inputActions_;
  std::vector<std::string> qualityLevels_;
  int defaultQuality_ = 0;
  double fixedTimestep_ = 0.02;
  nlohmann::ordered_json raw_;
};

// Layer helpers over the current project settings.
struct LayerMask {
  static int NameToLayer(std::string_view name) { return ProjectSettings::Current().LayerIndex(name); }
  static const std::string& LayerToName(int layer) { return ProjectSettings::Current().LayerName(layer); }
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
};

}  // namespace engine
