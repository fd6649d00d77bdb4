// The basket's decorative copy: a plain held copy of each section's item at its
// fake section in the Basket pose, rebuilt rather than added to, nothing on a
// count mismatch, and the missing scene context logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/composition/scenes/basket_items_mockup.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

// A basket of two sections, the left one holding an apple and the right one empty, so a correct
// copy of the basket shows exactly one item.
class MockupTest : public ItemsFixture {
protected:
  void SetUp() override {
    // The Basket pose differs from the Hands pose in position, rotation and scale, so a copy
    // placed by the wrong entry fails on each of the three.
    engine_.Content().Write("assets/Items/TestPreset.json", R"({"type": "PositionPreset", "fields": {"_presets": {
      "Hands": {"Position": [0, 0, 0], "Rotation": [0, 0, 0], "Scale": [1, 1, 1], "IsLocal": true},
      "Basket": {"Position": [0, 0.1, 0], "Rotation": [0, 90, 0], "Scale": [0.5, 0.5, 0.5], "IsLocal": true}}}})");
    engine_.Content().Write("templates/Items/Apple.json", R"({"objects": [{"name": "Apple", "layer": "Interaction",
      "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
        {"type": "Item", "fields": {"_body": {"$ref": "Apple"}, "_positionPreset": {"$asset": "Items/TestPreset"},
                                    "_resourcesPath": "Items/Apple"}}]}]})");
    // The basket sleeps until both sections are its children, so it wakes with the full set.
    engine::GameObject& basket = Sleeping("Basket");
    for (const char* name : {"Left", "Right"}) sections_.push_back(&Child(basket, name).AddComponent<BasketSection>());
    Wake(basket);
    Item& apple = engine::Instantiate(engine::TemplateRef<Item>(&engine_->Content().LoadTemplate("Items/Apple")));
    // Without this item no section would be filled and the checks on the copy would have nothing
    // to look at, so a refusal ends the set-up.
    ASSERT_TRUE(sections_[0]->TryReceive(&apple));
    real_ = &apple;
  }
  // Builds the decorative basket with the given number of fake sections, 0.3 apart. Two match the
  // real sections, and any other number is a mismatch. The copies are made by the time it returns.
  BasketItemsMockup& Mockup(int fakes) {
    engine::GameObject& go = Sleeping("Copy", {5, 0, 0});
    std::vector<engine::Ref<engine::Transform>> fake;
    for (int i = 0; i < fakes; ++i) {
      fakes_.push_back(&Child(go, "Fake" + std::to_string(i), {0.3f * i, 0, 0}).transform());
      fake.emplace_back(fakes_.back());
    }
    auto& mockup = go.AddComponent<BasketItemsMockup>();
    SetField(mockup, "_fakeScetions", fake);
    // The section list has to be in place before Wake, when the copies are made. The first two
    // arguments are null here, and the copies are still built.
    mockup.Construct(nullptr, nullptr, sections_);
    Wake(go);
    return mockup;
  }

  std::vector<BasketSection*> sections_;
  std::vector<engine::Transform*> fakes_;
  Item* real_ = nullptr;
};

TEST_F(MockupTest, EachFilledSectionShowsAPlainHeldCopyAtItsFakeSection) {
  BasketItemsMockup& mockup = Mockup(2);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "works only inside a scene with a dependency-injection context"));
  ASSERT_EQ(mockup.Mockups().size(), 1u) << "made when created; the empty section shows nothing";
  engine::GameObject& copy = *mockup.Mockups()[0];
  // The copy carries an Item of its own, so the real apple stays in the real basket.
  EXPECT_NE(copy.GetComponent<Item>(), real_);
  EXPECT_EQ(copy.transform().Parent(), fakes_[0]);
  // The pose is relative to the fake section, as the preset is marked local. Position and angle
  // get a small tolerance for float rounding, while the scale of 0.5 is exact and compared
  // directly.
  EXPECT_LT(engine::math::Distance(copy.transform().LocalPosition(), engine::Vector3{0, 0.1f, 0}), 1e-4f);
  EXPECT_LT(engine::math::Angle(copy.transform().LocalRotation(), engine::math::Euler(0, 90, 0)), 0.01f);
  // No frame has run since the copies were made, so a scale still on its way to 0.5 would be
  // caught here.
  EXPECT_EQ(copy.transform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f})) << "at once, no tween";
  EXPECT_TRUE(IsHeld(*copy.GetComponent<Item>()));

  // The Ref is taken before the rebuild because the reference to the copy must not be used once
  // the copy is destroyed.
  engine::Ref<engine::GameObject> before(&copy);
  mockup.CreateMockups();
  // The old copy is seen to be gone after a frame. The count stays 1, where adding to the old list
  // would give 2.
  Frames(1);
  EXPECT_FALSE(before) << "the old copies go";
  EXPECT_EQ(mockup.Mockups().size(), 1u);
}

TEST_F(MockupTest, ACountMismatchIsLoggedAndShowsNothing) {
  // One fake section against two real ones. Even the filled left section, which has a fake
  // partner, gets no copy.
  BasketItemsMockup& mockup = Mockup(1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Sections number must be equal to FakeScetions number"));
  EXPECT_TRUE(mockup.Mockups().empty());
}

}  // namespace
}  // namespace game::world_test
