/*
 * Walks a JSON text with one forward cursor, pos_, and hands values to the caller as they are met.
 * Peek names the next value by its first character; the Begin, Next and Read functions consume
 * text and check it on the way. Containers are loops: after a Begin call, NextMember or
 * NextElement must be called until it returns false, which also gives back the nesting level. That
 * false means either the closing bracket or a failure, so callers look at Failed() afterwards.
 * Duplicate member names are passed on as they come.
 */
#include "engine/platform/json_reader.h"

#include <fmt/format.h>

#include "engine/platform/json_text.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Expects a code point up to 0x10FFFF that is no surrogate; ReadString ensures both. Each trailing
// byte carries six bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// The offset is pos_ at this moment, so some callers step back first to point at the offending
// text. Later failures are usually consequences of the first and leave its message alone.
bool JsonReader::Fail(std::string_view message) {
  if (!failed_) {
    failed_ = true;
    error_ = fmt::format("{} at byte {}", message, pos_);
  }
  return false;
}

void JsonReader::SkipWhitespace() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++pos_;
  }
}

JsonReader::Kind JsonReader::Peek() {
  if (failed_) return Kind::None;
  SkipWhitespace();
  if (pos_ == text_.size()) return Kind::None;
  // One character decides, so "tru" is still reported as Bool; ReadLiteral rejects it when the
  // value is read.
  switch (text_[pos_]) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Bool;
    case 'n': return Kind::Null;
    default: return text_[pos_] == '-' || IsDigit(text_[pos_]) ? Kind::Number : Kind::None;
  }
}

bool JsonReader::Expect(char c, std::string_view what) {
  if (failed_) return false;
  SkipWhitespace();
  if (pos_ == text_.size() || text_[pos_] != c) return Fail(what);
  ++pos_;
  return true;
}

// Called after the opening bracket is consumed; the matching decrement is in NextItem. The limit
// also bounds the recursion of SkipValue.
bool JsonReader::Enter() {
  if (depth_ == kMaxDepth) return Fail("nesting too deep");
  ++depth_;
  return true;
}

bool JsonReader::BeginObject() { return Expect('{', "expected an object") && Enter(); }
bool JsonReader::BeginArray() { return Expect('[', "expected an array") && Enter(); }

bool JsonReader::NextItem(bool first, char close, std::string_view expected) {
  if (failed_) return false;
  SkipWhitespace();
  // Tested before the comma, which lets empty containers end at once. A trailing comma is caught
  // by the callers: in "[1,]" the comma is consumed, then NextElement finds no value at "]".
  if (pos_ < text_.size() && text_[pos_] == close) {
    ++pos_;
    --depth_;
    return false;
  }
  return first || Expect(',', expected);
}

bool JsonReader::NextMember(bool first, std::string& name) {
  std::string_view view;
  if (!NextMember(first, view, name)) return false;
  // A name with escapes was decoded into `name` itself, so the view already points there and needs
  // no copy.
  if (view.data() != name.data()) name.assign(view);
  return true;
}

bool JsonReader::NextMember(bool first, std::string_view& name, std::string& scratch) {
  if (!NextItem(first, '}', "expected ',' or '}'")) return false;
  SkipWhitespace();
  if (pos_ == text_.size() || text_[pos_] != '"') return Fail("expected a member name");
  ++pos_;
  if (!TakePlainString(name)) {
    // Back onto the opening quote, because ReadString expects to consume it itself.
    --pos_;
    if (!ReadString(scratch)) return false;
    // This view lasts only until `scratch` is changed, for example by the next call that decodes a
    // name into it.
    name = scratch;
  }
  return Expect(':', "expected ':'");
}

bool JsonReader::TakePlainString(std::string_view& out) {
  std::size_t end = pos_;
  while (end < text_.size() && kPlainJsonByte(text_[end])) ++end;
  // An unterminated string also ends here, without a message; the full read in ReadString then
  // reports it.
  if (end == text_.size() || text_[end] != '"') return false;
  out = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  return true;
}

bool JsonReader::NextElement(bool first) {
  if (!NextItem(first, ']', "expected ',' or ']'")) return false;
  // Peek also gives None after a failed comma check or at the end of the text.
  if (Peek() == Kind::None) return Fail("expected a value");
  return true;
}

bool JsonReader::ReadHex4(unsigned& out) {
  if (text_.size() - pos_ < 4) return Fail("truncated \\u escape");
  out = 0;
  for (int i = 0; i < 4; ++i) {
    char c = text_[pos_++];
    unsigned digit;
    if (IsDigit(c)) digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return Fail("bad \\u escape");
    // Most significant digit first: "00e9" gives 0, 0, 14, then 14 * 16 + 9 = 233.
    out = out * 16 + digit;
  }
  return true;
}

// Tries the plain copy first, then decodes run by run: unescaped bytes are only checked and passed
// over, and copied together when an escape or the closing quote ends the run. After a failure
// `out` may hold part of the string.
bool JsonReader::ReadString(std::string& out) {
  if (!Expect('"', "expected a string")) return false;
  // Most strings (member names, identifiers) are plain ASCII: one copy.
  if (std::string_view plainText; TakePlainString(plainText)) {
    out.assign(plainText);
    return true;
  }
  std::size_t plain = pos_;  // start of the run of bytes copied as they are
  out.clear();
  while (true) {
    if (pos_ == text_.size()) return Fail("unterminated string");
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') break;
    if (c >= 0x80) {
      std::size_t length = Utf8SequenceLength(text_, pos_);
      if (length == 0) return Fail("invalid UTF-8 in a string");
      pos_ += length;
      continue;
    }
    if (c < 0x20) return Fail("control character in a string");
    if (c != '\\') {
      ++pos_;
      continue;
    }
    // Flushes the run before the backslash; `plain` restarts after the escape so its source
    // characters are not copied as well.
    out.append(text_.data() + plain, pos_ - plain);
    if (++pos_ == text_.size()) return Fail("unterminated string");
    char e = text_[pos_++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned code;
        if (!ReadHex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes.
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("unpaired surrogate escape");
        if (code >= 0xD800 && code <= 0xDBFF) {
          unsigned low;
          if (text_.substr(pos_, 2) != "\\u") return Fail("unpaired surrogate escape");
          pos_ += 2;
          if (!ReadHex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired surrogate escape");
          // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        break;
      }
      // Steps back so that the reported offset is that of the unknown escape letter.
      default: --pos_; return Fail("bad escape");
    }
    plain = pos_;
  }
  out.append(text_.data() + plain, pos_ - plain);
  ++pos_;  // the closing quote
  return true;
}

// What follows the word is not examined: in "[trueish]" the literal is read and the next
// NextElement fails at "i".
bool JsonReader::ReadLiteral(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return Fail("bad literal");
  pos_ += word.size();
  return true;
}

bool JsonReader::ReadBool(bool& out) {
  Kind kind = Peek();
  if (kind != Kind::Bool) return Fail("expected true or false");
  // Set before the rest of the word is checked, so `out` counts only when true is returned.
  out = text_[pos_] == 't';
  return ReadLiteral(out ? "true" : "false");
}

bool JsonReader::ReadNull() {
  if (Peek() != Kind::Null) return Fail("expected null");
  return ReadLiteral("null");
}

// Checks the grammar by hand, since std::from_chars alone is more lenient, accepting "1." or "01"
// for instance. The result is a view of the source text.
bool JsonReader::ReadNumber(std::string_view& number) {
  if (Peek() != Kind::Number) return Fail("expected a number");
  const std::size_t start = pos_;
  auto digits = [&] {
    std::size_t from = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    return pos_ > from;
  };
  if (text_[pos_] == '-') ++pos_;
  // A leading zero stands alone. Of "01" only "0" is taken, and the left-over "1" fails at the
  // next comma, bracket or AtEnd check.
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
  } else if (!digits()) {
    return Fail("bad number");
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (!digits()) return Fail("bad number");
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (!digits()) return Fail("bad number");
  }
  number = text_.substr(start, pos_ - start);
  return true;
}

// The grammar check leaves no spelling for infinity or NaN, and an overflowing number such as
// 1e999 is refused. `out` keeps its old value on failure.
bool JsonReader::ReadFloat(float& out) { return ReadFromChars(out, "number out of range"); }
bool JsonReader::ReadDouble(double& out) { return ReadFromChars(out, "number out of range"); }

// Uses the same readers as a normal walk, so skipped text is checked as strictly as text that is
// kept.
bool JsonReader::SkipValue() {
  switch (Peek()) {
    case Kind::Object: {
      if (!BeginObject()) return false;
      std::string scratch;
      std::string_view name;
      for (bool first = true; NextMember(first, name, scratch); first = false)
        if (!SkipValue()) return false;
      // The loop ends the same way at the closing brace and on an error; this tells them apart.
      return !failed_;
    }
    case Kind::Array: {
      if (!BeginArray()) return false;
      for (bool first = true; NextElement(first); first = false)
        if (!SkipValue()) return false;
      return !failed_;
    }
    case Kind::String: {
      std::string ignored;
      return ReadString(ignored);
    }
    case Kind::Number: {
      std::string_view ignored;
      return ReadNumber(ignored);
    }
    case Kind::Bool: {
      bool ignored;
      return ReadBool(ignored);
    }
    case Kind::Null: return ReadNull();
    case Kind::None: break;
  }
  // Also reached when Peek returned None because of an earlier failure; Fail then keeps the first
  // message.
  return Fail("expected a value");
}

// Needed after the top-level value: in "{} x" the object reads without error and only this check
// notices the rest.
bool JsonReader::AtEnd() {
  if (failed_) return false;
  SkipWhitespace();
  return pos_ == text_.size();
}

}  // namespace engine
