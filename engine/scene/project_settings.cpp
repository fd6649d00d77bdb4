/*
 * Turns a project JSON document into checked settings and answers lookups over them by name, index
 * or bit mask. Loading reads the text, parses it and validates member by member; the first bad
 * member throws a ContentError, so a caller gets complete settings or none. Layer names are
 * settled before collision pairs, because pairs are resolved through them. One process-wide
 * pointer selects the current settings, and built-in defaults answer while it is null.
 */
#include "engine/scene/project_settings.h"

#include <fstream>
#include <limits>
#include <utility>
#include <sstream>

#include "engine/scene/content_error.h"
#include "engine/scene/content_json.h"

namespace engine {
namespace {
const ProjectSettings* g_current = nullptr;

// Built once, on first use, by running an empty object through FromJson, so the defaults follow
// the same rules as a file that leaves out every member.
const ProjectSettings& DefaultSettings() {
  static const ProjectSettings defaults = ProjectSettings::FromJson(nlohmann::ordered_json::object());
  return defaults;
}

// A missing member gives an empty list, but one that is present must be an array of strings: null
// or a single string throws.
std::vector<std::string> Strings(const nlohmann::ordered_json& json, const char* member, const std::string& file) {
  std::vector<std::string> out;
  if (!json.contains(member)) return out;
  const auto& list = json[member];
  if (!list.is_array()) throw ContentError::At(file, "project", member, "expected an array of strings");
  for (const auto& item : list) {
    if (!item.is_string()) throw ContentError::At(file, "project", member, "expected an array of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}
}  // namespace

// Leaves out the empty parts. With file "project.json", object "project" and field "tags" the text
// starts "project.json: object 'project', field 'tags': "; without the object it starts
// "project.json: field 'tags': ".
ContentError ContentError::At(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& problem) {
  std::string text = file;
  if (!object.empty()) text += ": object '" + object + "'";
  if (!field.empty()) text += (object.empty() ? ": field '" : ", field '") + field + "'";
  text += ": " + problem;
  return ContentError(text);
}

ProjectSettings ProjectSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot open the project settings");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromJson(ParseContentJson(buffer.str(), path), path);
}

ProjectSettings ProjectSettings::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
  if (!json.is_object()) throw ContentError(file + ": expected an object");
  ProjectSettings s;
  s.raw_ = json;
  s.scenes_ = Strings(json, "scenes", file);
  // The built-in layers every project starts with.
  s.layers_[0] = "Default";
  // Index 3 stays an empty string, which marks an unnamed layer.
  s.layers_[1] = "TransparentFX";
  s.layers_[2] = "Ignore Raycast";
  s.layers_[4] = "Water";
  s.layers_[5] = "UI";
  if (json.contains("layers")) {
    auto names = Strings(json, "layers", file);
    if (names.size() > kLayerCount) throw ContentError::At(file, "project", "layers", "at most 32 layers");
    // Names replace the built-in ones by position. Two names overwrite layers 0 and 1 and leave 2,
    // 4 and 5 as they were; an empty string unnames its layer.
    for (std::size_t i = 0; i < names.size(); ++i) s.layers_[i] = names[i];
  }
  // Every layer collides with every other until a pair below clears its bits.
  s.collides_.fill(0xFFFFFFFFu);
  if (json.contains("ignoreCollisions")) {
    const auto& pairs = json["ignoreCollisions"];
    if (!pairs.is_array()) throw ContentError::At(file, "project", "ignoreCollisions", "expected an array of layer pairs");
    for (const auto& pair : pairs) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw ContentError::At(file, "project", "ignoreCollisions", "expected pairs of layer names");
      int a = s.LayerIndex(pair[0].get<std::string>()), b = s.LayerIndex(pair[1].get<std::string>());
      if (a < 0 || b < 0) throw ContentError::At(file, "project", "ignoreCollisions", "unknown layer in " + pair.dump());
      s.SetLayersCollide(a, b, false);
    }
  }
  s.tags_ = Strings(json, "tags", file);
  s.navigationAreas_ = Strings(json, "navigationAreas", file);
  // An empty list counts the same as a missing one.
  if (s.navigationAreas_.empty()) s.navigationAreas_ = {"Walkable", "Not Walkable", "Jump"};
  s.inputActions_ = Strings(json, "inputActions", file);
  s.qualityLevels_ = Strings(json, "qualityLevels", file);
  if (json.contains("defaultQualityLevel")) {
    std::optional<long long> level = JsonInteger(json["defaultQualityLevel"]);
    // The range is checked on the wide value, since the cast to int below could change a larger
    // number.
    if (!level || *level < std::numeric_limits<int>::min() || *level > std::numeric_limits<int>::max())
      throw ContentError::At(file, "project", "defaultQualityLevel", "expected an integer");
    s.defaultQuality_ = static_cast<int>(*level);
  }
  if (json.contains("fixedTimestep")) {
    const auto& step = json["fixedTimestep"];
    if (!step.is_number() || step.get<double>() <= 0)
      throw ContentError::At(file, "project", "fixedTimestep", "expected a positive number of seconds");
    s.fixedTimestep_ = step.get<double>();
  }
  return s;
}

const ProjectSettings& ProjectSettings::Current() { return g_current ? *g_current : DefaultSettings(); }
// Keeps the pointer, not a copy: the settings must outlive their time as current. The returned
// pointer can be passed back to restore the earlier state.
const ProjectSettings* ProjectSettings::SetCurrent(const ProjectSettings* settings) {
  return std::exchange(g_current, settings);
}

int ProjectSettings::SceneIndex(std::string_view path) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == path) return static_cast<int>(i);
  return -1;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// Writes both rows to keep the matrix symmetric. Ignoring layers 4 and 5 in a full matrix leaves
// row 4 at 0xFFFFFFDF and row 5 at 0xFFFFFFEF. Both indexes must lie in 0 to 31, as neither is
// checked.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  auto bit = [](int l) { return 1u << static_cast<unsigned>(l); };
  if (collide) {
    collides_[static_cast<std::size_t>(a)] |= bit(b);
    collides_[static_cast<std::size_t>(b)] |= bit(a);
  } else {
    collides_[static_cast<std::size_t>(a)] &= ~bit(b);
    collides_[static_cast<std::size_t>(b)] &= ~bit(a);
  }
}

bool ProjectSettings::IsTag(std::string_view tag) const {
  if (tag == "Untagged") return true;
  for (const auto& t : tags_)
    if (t == tag) return true;
  return false;
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

}  // namespace engine
