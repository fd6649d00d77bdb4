#pragma once
// Small pieces for writing compact JSON by hand: strict UTF-8 checks, string
// literals and numbers in the project's spellings (floats in the shortest form
// that reads back to the same value).
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length of the UTF-8 sequence starting at text[pos], or 0 when it is not a
// well-formed sequence (truncated, overlong, a surrogate, above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);
bool IsValidUtf8(std::string_view text);

// Whether a byte stands for itself inside a JSON string literal and needs no
// check: printable ASCII other than the quote and the backslash.
inline constexpr struct PlainJsonBytes {
  bool plain[256] = {};
  constexpr PlainJsonBytes() {
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  }
  bool operator()(char c) const { return plain[static_cast<unsigned char>(c)]; }
} kPlainJsonByte;

// Appends `text` as a JSON string literal. False, with nothing appended, when
// the text is not valid UTF-8: such a text has no JSON spelling.
bool AppendJsonString(std::string& out, std::string_view text);

// Appends `"name":`, after a comma unless `first`: an object member's start.
// False, with nothing appended, when the name is not valid UTF-8.
bool AppendJsonMemberName(std::string& out, bool first, std::string_view name);

// False, with nothing appended, for NaN and infinities: JSON has no number for them.
bool AppendJsonNumber(std::string& out, float value);
bool AppendJsonNumber(std::string& out, double value);

template <std::integral T>
  requires(!std::same_as<T, bool>)
void AppendJsonNumber(std::string& out, T value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

inline void AppendJsonBool(std::string& out, bool value) { out += value ? "true" : "false"; }

}  // namespace engine
