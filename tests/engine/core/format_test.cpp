/*
 * Compares the text that Format produces with the project's exact spellings, and checks the
 * lookups that ENGINE_ENUM provides by name and by value. The last test covers TypeName, whose
 * output leaves out namespaces.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/type_id.h"

namespace engine {
namespace {

// The gap between 0 and 3 gives an in-range number, 1, that EnumIsDefined must reject.
enum class Sample { First = 0, Second = 3 };
ENGINE_ENUM(Sample, First, Second)

struct Named {
  std::string_view LogName() const { return "Crate"; }
};

// Quaternion's first constructor argument is printed last, an enum value without a name falls back
// to its number, and a type with LogName prints what that returns.
TEST(Format, ProjectSpellings) {
  const char* text = "text";
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("{0}", true), "True"},
      {Format("{0}", false), "False"},
      {Format("{0}", text), "text"},
      {Format("{0}", std::string("s")), "s"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 2.0f), "2"},
      {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
      {Format("{0}", Vector3{1, 0.5f, -2}), "(1, 0.5, -2)"},
      {Format("{0}", Quaternion(1, 0, 0, 0)), "(0, 0, 0, 1)"},
      {Format("{0}", Sample::Second), "Second"},
      {Format("{0}", static_cast<Sample>(7)), "7"},
      {Format("{0}", Named{}), "Crate"},
      {Format("{1} before {0}", 1, 2), "2 before 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(EnumNames, ParseAndDefined) {
  EXPECT_EQ(EnumParse<Sample>("Second"), Sample::Second);
  EXPECT_FALSE(EnumParse<Sample>("Third").has_value());
  EXPECT_TRUE(EnumIsDefined(Sample::First));
  EXPECT_FALSE(EnumIsDefined(static_cast<Sample>(1)));
  EXPECT_EQ(EnumValues<Sample>(), (std::vector<Sample>{Sample::First, Sample::Second}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
template <class T>
struct Box {};
struct Inner {};
TEST(TypeName, DropsQualifiersKeepsTemplateArguments) {
  EXPECT_EQ(TypeName<Inner>(), "Inner");
  EXPECT_EQ(TypeName<Box<Inner>>(), "Box<Inner>");
  EXPECT_EQ(TypeName<Box<int>>(), "Box<int>");
}
}  // namespace
}  // namespace engine
