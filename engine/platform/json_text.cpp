#include "engine/platform/json_text.h"

#include <fmt/compile.h>

#include <cmath>
#include <cstring>

namespace engine {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() - pos < length) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

namespace {
std::size_t PlainAsciiPrefix(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && kPlainJsonByte(text[n])) ++n;
  return n;
}

// A short plain text (the common case of member names and identifiers) in
// one append of a buffer: the string's own checks for each piece would cost
// more than the text. False, with nothing appended, for other texts.
bool AppendShortPlain(std::string& out, bool comma, std::string_view text, bool colon) {
  char buffer[64];
  if (text.size() > sizeof buffer - 4 || PlainAsciiPrefix(text) != text.size()) return false;
  char* p = buffer;
  if (comma) *p++ = ',';
  *p++ = '"';
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = '"';
  if (colon) *p++ = ':';
  out.append(buffer, static_cast<std::size_t>(p - buffer));
  return true;
}
}  // namespace

bool AppendJsonMemberName(std::string& out, bool first, std::string_view name) {
  if (AppendShortPlain(out, !first, name, true)) return true;
  const std::size_t start = out.size();
  if (!first) out += ',';
  if (!AppendJsonString(out, name)) {
    out.resize(start);
    return false;
  }
  out += ':';
  return true;
}

bool AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (AppendShortPlain(out, false, text, false)) return true;
  const std::size_t first = PlainAsciiPrefix(text);
  const std::size_t start = out.size();
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes copied as they are
  for (std::size_t i = first; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out.resize(start);
        return false;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text.data() + plain, i - plain);
    plain = ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
  return true;
}

// The spelling of FormatFloat and FormatDouble ("{}": the shortest form that reads
// back the same), written straight into `out`: save files write hundreds of them.
template <class T>
bool AppendFloatingPoint(std::string& out, T value) {
  if (!std::isfinite(value)) return false;
  char buffer[32];  // the longest double is 24 characters ("-2.2250738585072014e-308")
  char* end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
  out.append(buffer, end);
  return true;
}

bool AppendJsonNumber(std::string& out, float value) { return AppendFloatingPoint(out, value); }
bool AppendJsonNumber(std::string& out, double value) { return AppendFloatingPoint(out, value); }

}  // namespace engine
