#pragma once
// Text formatting with the project's fixed spellings: booleans as True/False,
// floats in the shortest form that reads back to the same value, vectors as
// "(x, y, z)", quaternions as "(x, y, z, w)", engine objects by name.
#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/enum_names.h"

namespace engine {

std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Anything with a `Name()` that should print as that name (objects, assets).
template <class T>
concept NamedForLog = requires(const T& t) {
  { t.LogName() } -> std::convertible_to<std::string_view>;
};

namespace detail {
inline std::string_view LogArg(bool b) { return b ? "True" : "False"; }
// Texts must not fall to the bool overload.
inline std::string_view LogArg(const char* s) { return s ? std::string_view(s) : std::string_view("null"); }
inline std::string_view LogArg(char* s) { return LogArg(static_cast<const char*>(s)); }
inline std::string LogArg(float f) { return FormatFloat(f); }
inline std::string LogArg(double d) { return FormatDouble(d); }
std::string LogArg(const glm::vec2& v);
std::string LogArg(const glm::vec3& v);
std::string LogArg(const glm::vec4& v);
std::string LogArg(const glm::quat& q);
template <NamedForLog T>
std::string LogArg(const T& t) { return std::string(t.LogName()); }
template <NamedForLog T>
std::string LogArg(const T* t) { return t ? std::string(t->LogName()) : std::string("null"); }
template <class T>
  requires std::is_enum_v<T>
std::string LogArg(T e) { return EnumName(e); }
template <class T>
  requires(!std::is_same_v<T, bool> && !std::is_floating_point_v<T> && !NamedForLog<T> &&
           !std::is_enum_v<T> && !std::is_pointer_v<T>)
const T& LogArg(const T& t) { return t; }
}  // namespace detail

// fmt::format with the project's spellings applied to every argument.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return fmt::vformat(format, fmt::make_format_args(detail::LogArg(args)...));
}

}  // namespace engine
