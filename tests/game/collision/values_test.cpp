// Records, ranges, intensities, keys, tags, filters and a material's results.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/collision/extensions.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// Fills in just the three fields that the intensity cases below vary: the type, the velocity and
// the normal.
InteractionData Moving(int type, const Vector3& velocity, const Vector3& normal) {
  InteractionData r;
  r.InteractionType = type;
  r.Velocity = velocity;
  r.Normal = normal;
  return r;
}

TEST(CollisionValues, IntensityWeighsTheSpeedByTheNormal) {
  const float c45 = std::sqrt(0.5f);
  struct Case {
    const char* what;
    InteractionData record;
    float influence, expected;
  };
  // The influence blends between the plain speed at 0 and the weighted speed at 1. A collision is
  // weighted by how directly it goes into the surface, a slide by how much it runs along it. At 45
  // degrees the speed is 2, so the collision gives 2 * 0.707 = 1.41. A zero normal has no
  // direction to weigh by and leaves the speed of 5 as it is; a zero velocity gives 0 and not a
  // division by zero.
  const Case cases[] = {
      {"zero normal, influence 1", Moving(0, {3, 4, 0}, {0, 0, 0}), 1, 5},
      {"zero normal, influence 0.5", Moving(1, {3, 4, 0}, {0, 0, 0}), 0.5f, 5},
      {"zero velocity", Moving(0, {0, 0, 0}, {0, 1, 0}), 1, 0},
      {"slide into the surface, influence 1", Moving(1, {0, -4, 0}, {0, 1, 0}), 1, 0},
      {"collision, influence 0", Moving(0, {4, 0, 0}, {0, 1, 0}), 0, 4},
      {"45 degree collision, influence 1", Moving(0, {2 * c45, -2 * c45, 0}, {0, 1, 0}), 1, 2 * c45},
      {"slide along the surface, influence 1", Moving(1, {2, 0, 0}, {0, 1, 0}), 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ThudraInteractionUtilities::GetCollisionIntensity(c.record, c.influence), c.expected, 1e-5f) << c.what;
}

TEST(CollisionValues, RangeNormalisesClampsAndDrawsBothEnds) {
  Range r(2, 9);
  const std::pair<float, float> normalized[] = {{2, 0}, {9, 1}, {5.5f, 0.5f}, {1, 0}, {20, 1}};
  for (auto [v, n] : normalized) EXPECT_FLOAT_EQ(r.Normalize(v), n) << v;
  // A range without width would give 0 / 0; the answer is defined as 1.
  EXPECT_FLOAT_EQ(Range(3, 3).Normalize(3), 1);
  // The unclamped forms go past the ends: (16 - 2) / 7 = 2, and Lerp(2) turns that back into 2 + 2
  // * 7 = 16.
  EXPECT_FLOAT_EQ(r.NormalizeUnclamped(16), 2);
  EXPECT_FLOAT_EQ(r.Clamp(12), 9);
  EXPECT_FLOAT_EQ(r.Lerp(2), 16);
  EXPECT_TRUE(r.IsInRange(9));
  EXPECT_FALSE(r.IsInRange(9.5f));

  // The lowest and the highest word of the source reach both ends.
  engine::ScopedRandomSource source(std::make_unique<ScriptedSource>(std::vector<std::uint32_t>{0, 0xFFFFFFFFu}));
  // The order matters, as each draw takes the next scripted word: first 0 for the lower end, then
  // the highest word for the upper end.
  EXPECT_FLOAT_EQ(r.RandomInRange(), 2);
  EXPECT_FLOAT_EQ(r.RandomInRange(), 9);
  Range integers(2, 5);
  // A newer scoped source takes over from the one before it, so each draw below uses the source
  // declared last, although the earlier ones are still in scope.
  engine::ScopedRandomSource low(std::make_unique<ScriptedSource>(std::vector<std::uint32_t>{0}));
  EXPECT_EQ(integers.RandomInRangeInteger(), 2);
  engine::ScopedRandomSource high(std::make_unique<ScriptedSource>(std::vector<std::uint32_t>{0xFFFFFFFFu}));
  // The integer draw includes the upper end. The highest word must give 5 and not spill over to 6.
  EXPECT_EQ(integers.RandomInRangeInteger(), 5);
  engine::ScopedRandomSource seeded(7);
  for (int i = 0; i < 200; ++i) {
    int v = integers.RandomInRangeInteger();
    EXPECT_TRUE(v >= 2 && v <= 5) << v;
  }
}

TEST(CollisionValues, CantorPairingWrapsInSixtyFourBitsAtTheIdLimits) {
  using U = ThudraInteractionUtilities;
  EXPECT_EQ(U::cantorPairing(1, 2), 8);  // 3 * 4 / 2 + 2
  // The second number is added at the end, so swapping the two changes the key: 3 * 4 / 2 + 1 = 7.
  EXPECT_EQ(U::cantorPairing(2, 1), 7);
  EXPECT_EQ(U::cantorPairing(-3, 1), 2);  // (-2)(-1) / 2 + 1
  // (2^32 - 2)(2^32 - 1) wraps to 2 - 3 * 2^32; halved, plus 2^31 - 1.
  EXPECT_EQ(U::cantorPairing(INT_MAX, INT_MAX), -4294967296LL);
  // The nested key of extreme ids runs without signed overflow (the sanitizer run checks it).
  std::int64_t inner = U::cantorPairing(INT_MIN, INT_MAX);
  // The sum is -1, so the product (-1)(0) / 2 vanishes and just the second number is left.
  EXPECT_EQ(inner, INT_MAX);
  EXPECT_EQ(U::cantorPairing(INT_MAX, U::cantorPairing(INT_MIN, U::cantorPairing(1, inner))),
            U::cantorPairing(INT_MAX, U::cantorPairing(INT_MIN, U::cantorPairing(1, inner))));
}

TEST(CollisionValues, TagBitsTakeThePositionModulo32) {
  // 33 modulo 32 is 1, and bit 1 has the value 2. In the same way 35 tests bit 3 and tag 36 gives
  // bit 4.
  EXPECT_EQ(Extensions::SetBit(0, 33), 2);
  // Bit 31 is the sign bit, so setting it alone gives INT_MIN, and clearing it from -1, which has
  // all bits set, leaves INT_MAX.
  EXPECT_EQ(Extensions::SetBit(0, 31), INT_MIN);
  EXPECT_EQ(Extensions::UnsetBit(-1, 31), INT_MAX);
  EXPECT_TRUE(Extensions::IsBitSet(8, 35));
  EXPECT_FALSE(Extensions::IsBitSet(8, 2));
  EXPECT_EQ(ThudraTag(36, nullptr).GetTagMask().Value(), 16);

  ThudraTagLibrary library;
  library.SetTagName(3, "Wood");
  library.SetTagName(7, "Wood");
  // With a duplicate name the lowest index wins, and the comparison is case-sensitive.
  EXPECT_EQ(ThudraTagLibraryExtensions::IndexOf(library, "Wood"), 3);
  EXPECT_EQ(ThudraTagLibraryExtensions::IndexOf(library, "wood"), -1);
  // Unlike the bit helpers, the library doesn't wrap its index: 32 is out of range and not slot 0.
  EXPECT_THROW(library.GetTagName(32), std::out_of_range);
}

TEST(CollisionValues, TagFiltersTestMasksAsSetsOrExactly) {
  auto filter = [](int bits, bool exact) {
    ThudraMaterialInteractionSet::TagMaskFilter f;
    f.TagMask = ThudraTagMask(bits, nullptr);
    f.ExactMatch = exact;
    return f;
  };
  auto mask = [](int bits) { return ThudraTagMask(bits, nullptr); };
  const int b1 = 1 << 1, b2 = 1 << 2, b3 = 1 << 3, b5 = 1 << 5, b7 = 1 << 7;
  struct Case {
    const char* what;
    ThudraMaterialInteractionSet::TagMaskFilter f;
    int tested;
    bool accepts;
  };
  // A plain filter accepts a mask that shares at least one bit with it, so an empty one rejects
  // even -1, where all bits are set. An exact filter compares for equality, so an empty one
  // accepts just the empty mask.
  const Case cases[] = {
      {"{1, 3} shares 3 with {3, 7}", filter(b1 | b3, false), b3 | b7, true},
      {"{1, 3} shares nothing with {2}", filter(b1 | b3, false), b2, false},
      {"exact {1, 3} against {1, 3}", filter(b1 | b3, true), b1 | b3, true},
      {"exact {1, 3} against {1, 3, 7}", filter(b1 | b3, true), b1 | b3 | b7, false},
      {"empty filter accepts nothing", filter(0, false), -1, false},
      {"empty exact filter and an empty mask", filter(0, true), 0, true},
      {"empty exact filter and {1}", filter(0, true), b1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.f.CompareTagMask(mask(c.tested)), c.accepts) << c.what;

  ThudraMaterialInteractionSet set;
  set.IncludeTagsFilter() = filter(b1 | b5, false);
  set.ExcludeTagsFilter() = filter(b5, false);
  // The mask {1, 5} passes the include filter, but its bit 5 also hits the exclude filter, and the
  // exclusion wins.
  EXPECT_FALSE(set.CompareTagMaskFilters(mask(b1 | b5)));
  EXPECT_TRUE(set.CompareTagMaskFilters(mask(b1)));
}

TEST(CollisionValues, TheRecordPrintsItsObjectsTypeVectorsAndMask) {
  InteractionData r;
  r.InteractionType = InteractionData::InteractionTypeSlide;
  r.Point = {1, 2.5f, 0};
  r.Velocity = {0, -0.1f, 3};
  // Written as a subtraction because 2147483648 doesn't fit in an int, so a minus sign in front of
  // it wouldn't give an int.
  r.TagMask = ThudraTagMask(-2147483647 - 1, nullptr);
  r.CompositionValue = 0.25f;
  EXPECT_EQ(r.ToString(),
            "null >> null : Slide : Point - (1, 2.5, 0) : Velocity - (0, -0.1, 3) : Normal - (0, 0, 0) : Tag Mask - "
            "-2147483648 : Composition Value - 0.25 : Priority - ");
  // An absent mask prints as nothing after its label, where a mask of zero has a value to print.
  // The missing priority in the string above is treated the same way.
  r.TagMask.reset();
  r.PriorityOverride = 4;
  EXPECT_NE(r.ToString().find("Tag Mask -  : Composition Value - 0.25 : Priority - 4"), std::string::npos);
  const char* names[] = {"Collision", "Slide", "Roll", "Simple", "Other"};
  for (int t = 0; t < 5; ++t) EXPECT_STREQ(ThudraDebugger::InteractionTypeToString(t), names[t]);
  // A negative type has to take the same way out as one that is too large and must not be used as
  // an index.
  EXPECT_STREQ(ThudraDebugger::InteractionTypeToString(-1), "Other");
}

TEST(CollisionValues, TheSingleContactWrapperAnswersTheSameContactForAnyIndex) {
  ThudraContactPoint c;
  c.Point = {1, 2, 3};
  c.OtherPhysicsMaterialID = 42;
  ThudraCollisionSingleContactWrapper wrapper(c, PhysicsType::Physics3D);
  EXPECT_EQ(wrapper.ContactCount(), 1);
  EXPECT_EQ(wrapper.GetContact(0).Point, wrapper.GetContact(5).Point);
  EXPECT_EQ(wrapper.GetContact(5).OtherPhysicsMaterialID, 42);
}

// ---------------------------------------------------------------- a material's results

using MaterialResults = CollisionTest;

TEST_F(MaterialResults, AnAbsentMaskUsesTheFallbackAndAMaskOfZeroDoesNot) {
  FakeInteraction& fake = Keep<FakeInteraction>();
  ThudraMaterial& m = Material("M", 0, /*fallback*/ 4);
  ThudraMaterialInteractionSet set;
  set.IncludeTagsFilter().TagMask = ThudraTagMask(4, nullptr);
  set.AddInteraction(&fake);
  m.AddInteractionSet(set);
  std::vector<IInteractionResult*> buffer(4);
  InteractionData absent;
  // The absent mask is replaced by the fallback of 4, which shares its bit with the include
  // filter, so the interaction is asked. The zero mask below is a real value that shares no bit
  // with 4, so the set is passed over and asked stays at 1.
  EXPECT_EQ(m.GetInteractionResultsNonAlloc(absent, buffer), 1);
  InteractionData zero;
  zero.TagMask = ThudraTagMask(0, nullptr);
  EXPECT_EQ(m.GetInteractionResultsNonAlloc(zero, buffer), 0);
  EXPECT_EQ(fake.asked, 1);
}

TEST_F(MaterialResults, AFullBufferStopsTheAskingAndInvalidResultsLeaveNoGap) {
  FakeInteraction* fakes[6];
  for (auto*& f : fakes) f = &Keep<FakeInteraction>();
  fakes[1]->invalid = true;
  ThudraMaterial& m = Material("M");
  m.AddInteractionSet(AnySet({fakes[0], fakes[1], fakes[2]}));
  m.AddInteractionSet(AnySet({fakes[3], fakes[4], fakes[5]}));
  InteractionData r;
  r.TagMask = ThudraTagMask(1, nullptr);

  std::vector<IInteractionResult*> buffer(4, nullptr);
  // Interactions are asked in set order. Number 0 fills the first place, 1 is invalid and takes
  // none, then 2, 3 and 4 fill the other three. The buffer is full at that point, in the middle of
  // the second set.
  EXPECT_EQ(m.GetInteractionResultsNonAlloc(r, buffer), 4);
  int asked[6];
  for (int i = 0; i < 6; ++i) asked[i] = fakes[i]->asked;
  EXPECT_EQ(asked[4], 1);
  EXPECT_EQ(asked[5], 0);  // the buffer was full
  // The invalid result went back to its pool and its place holds the next one.
  EXPECT_EQ(fakes[1]->made[0]->disposed, 1);
  EXPECT_EQ(buffer[0], fakes[0]->made[0]);
  EXPECT_EQ(buffer[1], fakes[2]->made[0]);
  EXPECT_EQ(buffer[3], fakes[4]->made[0]);
}

}  // namespace
}  // namespace game::collision_testing
