#pragma once
// Parsing of content files: JSON with a nesting limit (as save files have), so
// that a hostile file cannot exhaust the stack of the code that walks it.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Containers nested deeper than this are a content error.
inline constexpr std::size_t kMaxContentNesting = 256;

// Parses the text of a content file. Throws ContentError naming the file when it
// is not JSON, and also the object and field when it nests too deeply.
nlohmann::ordered_json ParseContentJson(std::string_view text, const std::string& file);

// The value of a JSON integer that fits a long long; empty for anything else.
std::optional<long long> JsonInteger(const nlohmann::ordered_json& v);

}  // namespace engine
