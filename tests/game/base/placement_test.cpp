/*
 * Takes one placement through a scene change, a new item position and the loss of its item and
 * storage, checking its fields along the way. The fakes supply just the members that the placement
 * reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/base/contracts/item_placement.h"

namespace game {
namespace {

// What the placement reads of an item and of a filter.
struct FakeItem {
  std::string ResourcesPath() const { return "Items/Key"; }
};
struct FakeItemPosition {
  const FakeItem* Item = nullptr;
  PositionData Position;
};
struct OnlyKeys {
  bool Validate(const std::string& path) const { return path == "Items/Key"; }
};

TEST(ItemPlacement, APlacementTakesItsPoseItemAndStorageAndTellsItsSceneChange) {
  // Quaternions are given w first, so this is the identity.
  auto placement = std::make_shared<ItemSceneTransform>(engine::Vector3{0, 0, 0}, engine::Quaternion{1, 0, 0, 0},
                                                        "Scenes/Farm", "key", "Basket", "Items/Apple");
  int changes = 0;
  auto subscription = std::make_shared<ItemSceneTransformSubscriptions>(placement, [&] { ++changes; });
  placement->SetScene("Scenes/Lair");
  EXPECT_EQ(placement->Scene, "Scenes/Lair");
  EXPECT_EQ(changes, 1);
  subscription->Unsubscribe();
  subscription->Unsubscribe();  // once is enough
  // This is a real change of scene, so the unchanged count proves that the subscription has ended.
  placement->SetScene("Scenes/Farm");
  EXPECT_EQ(changes, 1);

  FakeItem key;
  placement->SetItemPosition(FakeItemPosition{&key, {{1, 2, 3}, {0, 0, 0, 1}}});
  EXPECT_EQ(placement->Position, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(placement->Rotation, (engine::Quaternion{0, 0, 0, 1}));
  EXPECT_EQ(placement->Path, "Items/Key");
  EXPECT_TRUE(placement->Validate(OnlyKeys{}));
  // Without an item the path becomes empty instead of keeping the old key, and the filter then
  // refuses it.
  placement->SetItemPosition(FakeItemPosition{nullptr, {}});
  EXPECT_EQ(placement->Path, "");
  EXPECT_FALSE(placement->Validate(OnlyKeys{}));

  placement->SetStorage(nullptr);
  EXPECT_EQ(placement->StorageId, "");
}

}  // namespace
}  // namespace game
