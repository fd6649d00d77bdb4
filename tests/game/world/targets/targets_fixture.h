#pragma once
// Puzzle targets beside a player rig: the item kinds held in the hands, item
// templates the targets spawn through the real spawner (every spawned item kept
// in spawned_), and targets built asleep so that their fields go in first.
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/content_database.h"
#include "game/base/spawning/runtime_factory.h"
#include "game/world/item_kinds.h"
#include "game/world/items_spawner.h"
#include "tests/game/world/item_use_fixture.h"

namespace game::world_test {

class TargetsFixture : public ItemUseFixture {
protected:
  TargetsFixture() {
    engine_.Content().Write("assets/Items/TestPreset.json", R"({"type": "PositionPreset", "fields": {"_presets": {
      "Hands": {"Position": [0, 0, 0], "Rotation": [0, 0, 0], "Scale": [1, 1, 1], "IsLocal": true}}}})");
    spawner_.OnSpawn().Subscribe([this](Item& item) { spawned_.push_back(&item); });
  }

  // The template "Items/<name>" of one item of the registered class `type`.
  engine::TemplateRef<Item> ItemTemplate(const std::string& name, const std::string& type) {
    engine_.Content().Write("templates/Items/" + name + ".json",
                            R"({"objects": [{"name": ")" + name + R"(", "layer": "Interaction", "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
        {"type": ")" + type + R"(", "fields": {"_body": {"$ref": ")" + name +
                                R"("}, "_positionPreset": {"$asset": "Items/TestPreset"}, "_resourcesPath": "Items/)" +
                                name + R"("}}]}]})");
    return engine::TemplateRef<Item>(&engine_->Content().LoadTemplate("Items/" + name));
  }

  // A new item of class T and kind `kind` in the hands.
  template <class T>
  T& Hold(const std::string& kind, const engine::Vector3& at = {0, 0.1f, 3}) {
    T& item = MakeKind<T>(kind, at);
    EXPECT_TRUE(rig_->player->TryReceive(&item));
    return item;
  }

  // A point object at a world pose.
  engine::Transform& Point(const std::string& name, const engine::Vector3& at,
                           const engine::Quaternion& rotation = engine::math::Identity()) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetPositionAndRotation(at, rotation);
    return go.transform();
  }

  engine::di::Container container_;
  DefaultFactory<Item> factory_{container_};
  ItemsSpawner spawner_{factory_};
  std::vector<Item*> spawned_;
};

}  // namespace game::world_test
