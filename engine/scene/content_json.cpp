#include "engine/scene/content_json.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/content_error.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct Level {
  const Json* value;
  Json::const_iterator at;  // the member being looked at
};

// The error for the value `stack` leads to. In object lists the first two steps
// ("objects", [i]) name the object; in assets the first ("fields") is the asset's
// own. The field path ends at its last member name (the run of indices after it
// says nothing), cut short when long.
[[noreturn]] void TooDeep(const std::vector<Level>& stack, const std::string& file) {
  std::vector<std::string> steps;
  for (const Level& level : stack)
    steps.push_back(level.value->is_object() ? level.at.key() : "[" + std::to_string(level.at - level.value->begin()) + "]");
  const Json& root = *stack.front().value;
  std::string object;
  std::size_t first = 0;
  if (root.is_object() && steps[0] == "objects" && stack.size() > 1 && stack[1].value->is_array()) {
    const Json& entry = *stack[1].at;
    auto name = entry.find("name");
    object = name != entry.end() && name->is_string() ? name->get<std::string>() : "#" + steps[1].substr(1, steps[1].size() - 2);
    first = 2;
  } else if (root.is_object() && steps[0] == "fields") {
    first = 1;
  }
  std::size_t last = steps.size();
  while (last > first && steps[last - 1][0] == '[') --last;
  constexpr std::size_t kShown = 16;
  std::string field;
  for (std::size_t i = first; i < last && i < first + kShown; ++i)
    field += (steps[i][0] == '[' || field.empty() ? "" : ".") + steps[i];
  if (last > first + kShown) field += "...";
  throw ContentError::At(file, object, field, "nested deeper than " + std::to_string(kMaxContentNesting) + " levels");
}

// The deepest nesting of arrays and objects in the text, read without parsing.
std::size_t NestingOf(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json ParseContentJson(std::string_view text, const std::string& file) {
  Json json;
  try {
    if (NestingOf(text) <= kMaxContentNesting + 1) {
      json = Json::parse(text);
    } else {
      // A document this deep would be copied and destroyed recursively while it
      // is built (an object's members move by copy when their list grows), so
      // the parser drops what lies below the first level too deep; the walk
      // below still finds that level and names it.
      json = Json::parse(text, [](int depth, nlohmann::json::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        return !opens || static_cast<std::size_t>(depth) <= kMaxContentNesting;
      });
    }
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file + ": invalid JSON: " + e.what());
  }
  // The parser itself keeps no call stack per level; everything after it may.
  if (!json.is_structured()) return json;
  std::vector<Level> stack{{&json, json.cbegin()}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.at == top.value->cend()) {
      stack.pop_back();
      if (!stack.empty()) ++stack.back().at;
      continue;
    }
    const Json& child = *top.at;
    if (!child.is_structured()) {
      ++top.at;
      continue;
    }
    if (stack.size() == kMaxContentNesting) TooDeep(stack, file);
    stack.push_back({&child, child.cbegin()});
  }
  return json;
}

std::optional<long long> JsonInteger(const Json& v) {
  if (v.is_number_unsigned())
    return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())
               ? std::optional<long long>(v.get<long long>())
               : std::nullopt;
  if (v.is_number_integer()) return v.get<long long>();
  return std::nullopt;
}

}  // namespace engine
