/*
 * Checks the JSON reader on its own and then together with the functions that write JSON text. The
 * reader moves through its text once, from call to call, so the order of the calls has to follow
 * the order of the text. Calls report failure by returning false, and the reader keeps a message
 * with the position. The writing tests append to a string and read it back, which ties the
 * escaping on one side to the decoding on the other.
 */
#include "engine/platform/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/json_text.h"

namespace engine {
namespace {

// True when the text is exactly one value. SkipValue checks the value without storing it; AtEnd
// then catches what follows, as in "{} {}", where the first value alone is fine.
bool Valid(std::string_view text) {
  JsonReader reader(text);
  return reader.SkipValue() && reader.AtEnd();
}

TEST(JsonReader, AcceptsWellFormedText) {
  for (const char* text : {"{}", "[]", " { \"a\" : [ 1 , -0.5e+3 , 0 , 1E2 , true , false , null ] } ",
                           "\"\\u00e9\\ud83d\\ude00\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\xC3\xA9\xF0\x9F\x98\x80\"",
                           "-0", "[[[]]]"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Valid(text));
  }
}

TEST(JsonReader, RefusesMalformedText) {
  // Besides broken syntax the list holds surrogates without their partner and bytes that are not
  // valid UTF-8: an overlong form (C0 80), an encoded surrogate (ED A0 80), a code point above
  // U+10FFFF (F4 90 80 80) and a sequence cut short (E2 82). A byte order mark is refused as well.
  for (const char* text : {"", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "01", "1.", ".5", "+1", "1e",
                           "-", "tru", "nul", "[1 2]", "\"a", "\"\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"",
                           "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
                           "\"\xE2\x82\"", "\xEF\xBB\xBF{}", "{} {}", "[1]]", "'a'", "NaN", "Infinity"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Valid(text));
  }
}

TEST(JsonReader, RefusesNestingDeeperThanTheLimit) {
  const int limit = JsonReader::kMaxDepth;
  EXPECT_TRUE(Valid(std::string(limit, '[') + std::string(limit, ']')));
  // These brackets are never closed, so the text is malformed anyway; the message shows that the
  // depth limit stopped the reader and not the end of the text.
  const std::string deep(100000, '[');
  JsonReader reader(deep);
  EXPECT_FALSE(reader.SkipValue());
  EXPECT_NE(reader.Error().find("nesting too deep"), std::string::npos);
}

TEST(JsonReader, DecodesEscapesToUtf8) {
  JsonReader reader("\"a\\u00e9\\ud83d\\ude00\\n\"");
  std::string text;
  ASSERT_TRUE(reader.ReadString(text));
  EXPECT_EQ(text, "a\xC3\xA9\xF0\x9F\x98\x80\n");
}

TEST(JsonReader, IntegersMustFitTheirType) {
  std::int8_t small = 0;
  EXPECT_TRUE(JsonReader("-128").ReadInteger(small));
  EXPECT_EQ(small, -128);
  // 128 is one past the largest int8_t. "1.0" and "1e2" have whole values that would fit, but a
  // fraction or an exponent is refused by its form.
  for (const char* text : {"128", "1.0", "1e2", "\"1\"", "true"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonReader(text).ReadInteger(small));
  }
  unsigned positive = 0;
  EXPECT_FALSE(JsonReader("-1").ReadInteger(positive));
}

TEST(JsonReader, FloatsMustBeFiniteInTheirType) {
  float f = 0;
  EXPECT_TRUE(JsonReader("1e38").ReadFloat(f));
  // The largest float is about 3.4e38, so 1e39 is refused here but accepted as a double below,
  // whose own limit is about 1.8e308.
  EXPECT_FALSE(JsonReader("1e39").ReadFloat(f));
  double d = 0;
  EXPECT_TRUE(JsonReader("1e39").ReadDouble(d));
  EXPECT_EQ(d, 1e39);
  EXPECT_FALSE(JsonReader("1e400").ReadDouble(d));
}

TEST(JsonReader, ErrorsTellWhereTheyHappened) {
  JsonReader reader("{\"a\" 1}");
  std::string name;
  ASSERT_TRUE(reader.BeginObject());
  EXPECT_FALSE(reader.NextMember(true, name));
  // Bytes count from 0: the brace is 0, the quoted name takes 1 to 3, the space is 4, and the 1
  // found in place of the colon is 5.
  EXPECT_EQ(reader.Error(), "expected ':' at byte 5");
}

TEST(JsonText, StringsAreEscapedSoTheyReadBack) {
  const std::string original = std::string("q\"b\\s/\x01\x1F\n\t", 10) + "\xC3\xA9";
  std::string json;
  ASSERT_TRUE(AppendJsonString(json, original));
  EXPECT_EQ(json, "\"q\\\"b\\\\s/\\u0001\\u001f\\n\\t\xC3\xA9\"");
  std::string back;
  ASSERT_TRUE(JsonReader(json).ReadString(back));
  EXPECT_EQ(back, original);
  EXPECT_FALSE(AppendJsonString(json, "\xFF"));
}

// Plain texts take a shorter way than texts with escapes or non-ASCII bytes, and
// short ones a shorter way than long ones: every way reads back the same.
TEST(JsonText, StringsAndMemberNamesReadBackWhateverWayTheyAreWritten) {
  const std::string cases[] = {"", "x", "Position", std::string(70, 'p'), "plain then \"quote\"", "caf\xC3\xA9",
                               std::string(70, 'q') + "\n"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::string json = "{";
    // The flag says whether this is the object's first member, which decides about the comma. For
    // "x" the finished text reads as {"x":1,"x":"x"}; the reader does not object to the repeated
    // name.
    ASSERT_TRUE(AppendJsonMemberName(json, true, text));
    json += "1";
    ASSERT_TRUE(AppendJsonMemberName(json, false, text));
    ASSERT_TRUE(AppendJsonString(json, text));
    json += "}";
    JsonReader reader(json);
    ASSERT_TRUE(reader.BeginObject());
    std::string name, value;
    std::string_view view;
    ASSERT_TRUE(reader.NextMember(true, name));
    EXPECT_EQ(name, text);
    ASSERT_TRUE(reader.SkipValue());
    ASSERT_TRUE(reader.NextMember(false, view, name));
    EXPECT_EQ(view, text);
    ASSERT_TRUE(reader.ReadString(value));
    EXPECT_EQ(value, text);
    // False can mean the end of the object or an error, so Failed is asked afterwards to tell
    // which.
    EXPECT_FALSE(reader.NextMember(false, view, name));
    EXPECT_FALSE(reader.Failed());
  }
  std::string json = "{";
  EXPECT_FALSE(AppendJsonMemberName(json, false, "bad\xFF"));
  // A refused name leaves the output as it was, without even the comma that a later member would
  // start with.
  EXPECT_EQ(json, "{");
}

}  // namespace
}  // namespace engine
