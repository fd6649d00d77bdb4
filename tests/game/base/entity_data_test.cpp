/*
 * Writes a sprite and an entity as JSON assets, loads the entity through the content system and
 * checks that its name, id and icon reference arrive.
 */
#include <gtest/gtest.h>

#include "engine/modules/register_engine_types.h"
#include "game/base/utils/entity_data.h"
#include "game/composition/register_game_types.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

TEST(EntityData, LoadsNameIconAndId) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("assets/Icons/Hand.json", R"({"type": "Sprite"})");
    dir.Write("assets/Entities/Key.json",
              R"({"type": "EntityData", "fields": {"_name": "Items/Key", "_interactionIcon": {"$asset": "Icons/Hand"}, "_id": "key"}})");
  });
  // Both registrations must precede the load, because the assets name their types as text.
  engine::RegisterEngineTypes(engine->Types());
  RegisterGameTypes(engine->Types());
  auto& data = engine->Content().LoadAsset<EntityData>("Entities/Key");
  EXPECT_EQ(data.Id(), "key");
  EXPECT_EQ(data.Name().Term(), "Items/Key");
  ASSERT_NE(data.InteractionIcon(), nullptr);
  // The icon is identified by its asset path without the extension.
  EXPECT_EQ(data.InteractionIcon()->Key(), "Icons/Hand");
}

}  // namespace
}  // namespace game
