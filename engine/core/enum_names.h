/*
 * Builds a table of value and name pairs for an enumeration and answers lookups from it. The
 * macros generate an EngineEnumTable overload for each enumeration; the templates find it through
 * argument-dependent lookup, so ENGINE_ENUM belongs in the enumeration's own namespace. Lookups
 * scan linearly in the order the members were listed.
 */
#pragma once
// Names of enumeration members, declared once next to the enumeration:
//
//   enum class Difficulty { Ghost = 0, Low = 1, Medium = 2, Hard = 3 };
//   ENGINE_ENUM(Difficulty, Ghost, Low, Medium, Hard)
//
// Inside a class body use ENGINE_NESTED_ENUM for an enumeration of that class.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class E>
class EnumTable {
public:
  // Pairs each value with its piece of the comma-separated text: "Ghost, Low" gives "Ghost" and
  // "Low", trimmed of spaces. Pairing is by position, so both lists need the same order.
  EnumTable(std::vector<E> values, std::string_view names) {
    std::size_t i = 0;
    while (!names.empty() && i < values.size()) {
      auto comma = names.find(',');
      auto name = names.substr(0, comma);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      entries_.emplace_back(values[i++], std::string(name));
      if (comma == std::string_view::npos) break;
      names.remove_prefix(comma + 1);
    }
  }
  const std::vector<std::pair<E, std::string>>& Entries() const { return entries_; }

private:
  std::vector<std::pair<E, std::string>> entries_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EngineEnumTable(e) };
};

// The member's name; a value that is no member prints as its number.
template <class E>
std::string EnumName(E value) {
  // An enumeration without a table skips the lookup and prints as a number. If two members share a
  // value, the one listed first gives the name.
  if constexpr (NamedEnum<E>) {
    for (const auto& [v, name] : EngineEnumTable(E{}).Entries())
      if (v == value) return name;
  }
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  // The match is exact, including case; numbers are not parsed.
  for (const auto& [v, n] : EngineEnumTable(E{}).Entries())
    if (n == name) return v;
  return std::nullopt;
}

template <NamedEnum E>
bool EnumIsDefined(E value) {
  // Tests against the listed members, so one left out of the macro counts as undefined.
  for (const auto& [v, n] : EngineEnumTable(E{}).Entries())
    if (v == value) return true;
  return false;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> out;
  for (const auto& [v, n] : EngineEnumTable(E{}).Entries()) out.push_back(v);
  return out;
}

}  // namespace engine

// The one argument list is used twice, as enumerators through using enum and as text through #, so
// it must hold bare names without initialisers. The static table is built on the first call.
#define ENGINE_ENUM_TABLE_BODY_(E, ...)                                                             \
  static const ::engine::EnumTable<E> table([] {                                                   \
    using enum E;                                                                                  \
    return std::vector<E>{__VA_ARGS__};                                                            \
  }(), #__VA_ARGS__);                                                                              \
  return table;

#define ENGINE_ENUM(E, ...) \
  [[maybe_unused]] inline const ::engine::EnumTable<E>& EngineEnumTable(E) { ENGINE_ENUM_TABLE_BODY_(E, __VA_ARGS__) }

// A friend defined in the class body is still found by argument-dependent lookup, since the class
// is associated with its nested enumeration.
#define ENGINE_NESTED_ENUM(E, ...) \
  friend const ::engine::EnumTable<E>& EngineEnumTable(E) { ENGINE_ENUM_TABLE_BODY_(E, __VA_ARGS__) }
