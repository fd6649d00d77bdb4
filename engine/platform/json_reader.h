#pragma once
// A strict pull reader over one JSON text (RFC 8259): the caller walks the
// values it expects and skips the rest. Nothing is built in between, so a
// record is filled straight from the text.
//
//   JsonReader r(text);
//   if (!r.BeginObject()) ...;
//   std::string name;
//   for (bool first = true; r.NextMember(first, name); first = false) {
//     if (name == "x") r.ReadFloat(x); else r.SkipValue();
//   }
//   if (r.Failed() || !r.AtEnd()) ... r.Error() ...
//
// The first failure is kept (with its byte offset); every call after it fails.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
  enum class Kind { Object, Array, String, Number, Bool, Null, None };

  // Objects and arrays nest at most this deep; deeper text is refused rather
  // than risking the stack.
  static constexpr int kMaxDepth = 256;

  // The reader keeps a view of the text: the text must outlive it.
  explicit JsonReader(std::string_view text) : text_(text) {}
  explicit JsonReader(const char* text) : text_(text) {}
  explicit JsonReader(std::string&&) = delete;

  // The kind of the next value (after whitespace); None at the end, on a
  // character that starts no value, or after a failure. Consumes nothing.
  Kind Peek();

  bool BeginObject();
  // Reads the next member's name and the colon after it. False at the closing
  // brace (consumed) or on a failure; `first` tells whether a comma is due.
  bool NextMember(bool first, std::string& name);
  // The same, with the name as a view: of the text itself when the name has no
  // escapes (no copy), else of `scratch`.
  bool NextMember(bool first, std::string_view& name, std::string& scratch);
  bool BeginArray();
  // True when another element follows. False at the closing bracket
  // (consumed) or on a failure.
  bool NextElement(bool first);

  bool ReadString(std::string& out);
  bool ReadBool(bool& out);
  bool ReadNull();
  // The text of the next number, checked against the JSON grammar.
  bool ReadNumber(std::string_view& text);
  // An integer written without fraction or exponent that fits in T.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  bool ReadInteger(T& out);
  // A finite number within the range of the type.
  bool ReadFloat(float& out);
  bool ReadDouble(double& out);
  // Reads over one value of any kind, checking it.
  bool SkipValue();

  // True when only whitespace remains.
  bool AtEnd();

  // Records `message` as the failure (unless one is recorded already); returns false.
  bool Fail(std::string_view message);
  bool Failed() const { return failed_; }
  // "<message> at byte <offset>", or empty.
  const std::string& Error() const { return error_; }

private:
  void SkipWhitespace();
  bool Expect(char c, std::string_view what);
  bool Enter();
  // Consumes the comma before an item that is not the first; false at `close`.
  bool NextItem(bool first, char close, std::string_view expected);
  bool ReadLiteral(std::string_view word);
  bool ReadHex4(unsigned& out);
  // Just after an opening quote: when the string runs plain (no escape, control
  // or non-ASCII byte) to its closing quote, its text, with the quote consumed;
  // else false, with nothing consumed.
  bool TakePlainString(std::string_view& out);
  template <class T>
  bool ReadFromChars(T& out, std::string_view what);

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool failed_ = false;
  std::string error_;
};

template <class T>
bool JsonReader::ReadFromChars(T& out, std::string_view what) {
  std::string_view number;
  if (!ReadNumber(number)) return false;
  T value{};
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size()) {
    pos_ -= number.size();  // report the number's own offset
    return Fail(what);
  }
  out = value;
  return true;
}

template <std::integral T>
  requires(!std::same_as<T, bool>)
bool JsonReader::ReadInteger(T& out) {
  if (Peek() != Kind::Number) return Fail("expected an integer");
  return ReadFromChars(out, "expected an integer within the range of the field");
}

}  // namespace engine
