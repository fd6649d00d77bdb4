// The item templates: a body, a collider and the item on the root, a kind id,
// the template's own resources path, the poses their holders need, a throw
// force for throwables and at least one pooled fragment set per breakable.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/content_database.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/world/break_items.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class ItemsContent : public ContentRun {};

TEST_F(ItemsContent, EveryItemTemplateIsComplete) {
  const std::filesystem::path folder = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content/templates/Items";
  std::set<std::string> kinds;
  bool throwable = false, breakable = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string key = "Items/" + entry.path().stem().string();
    SCOPED_TRACE(key);
    engine::GameObject& go = engine::Instantiate(engine::TemplateHandle(&engine_->Content().LoadTemplate(key)));
    Item* item = go.GetComponent<Item>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Body(), nullptr);
    EXPECT_EQ(&item->Body()->gameObject(), &go);
    EXPECT_NE(go.GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(item->ResourcesPath(), key);
    ASSERT_NE(item->Data(), nullptr);
    EXPECT_FALSE(item->Data()->Id().empty());
    EXPECT_TRUE(kinds.insert(item->Data()->Id()).second) << "a second template of the kind " << item->Data()->Id();
    ASSERT_NE(item->GetPositionPreset(), nullptr);
    EXPECT_TRUE(item->GetPositionPreset()->HasPose(StorageType::Hands));
    EXPECT_TRUE(!item->Permissions().CanStore || item->GetPositionPreset()->HasPose(StorageType::Basket));
    if (auto* t = dynamic_cast<ThrowableItem*>(item)) {
      throwable = true;
      EXPECT_GT(t->GetForce(), 0);
    }
    if (auto* b = go.GetComponent<BreakThrowable>()) {
      breakable = true;
      ASSERT_NE(b->Parts(), nullptr);
      EXPECT_GE(b->Parts()->PoolSize(), 1);
      EXPECT_TRUE(b->Parts()->GetBreakingParts());
    }
    engine::Destroy(go);
  }
  EXPECT_TRUE(throwable);
  EXPECT_TRUE(breakable);
}

// An item in the hands lies on "Overlay": whatever its body does, it must never
// touch, push or be pushed by anything of the world.
TEST_F(ItemsContent, TheHandsLayerCollidesWithNoLayer) {
  const int overlay = engine::LayerMask::NameToLayer("Overlay");
  ASSERT_GE(overlay, 0);
  for (int layer = 0; layer < 32; ++layer) {
    const std::string& name = engine::LayerMask::LayerToName(layer);
    if (name.empty()) continue;
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(overlay, layer)) << "\"Overlay\" and \"" << name << "\"";
  }
}

}  // namespace
}  // namespace game
