#pragma once
// Items built in code beside a player rig: a box body with an Item (or a kind),
// a shared preset with a Hands pose (scale 0.5) and a Basket pose, and an
// EntityData whose id names the kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/entity_data.h"
#include "game/world/item.h"
#include "game/world/position_preset.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {

class ItemsFixture : public WorldFixture {
protected:
  ItemsFixture() {
    preset_.SerializePreset({StorageType::Hands, TransformPoint({0, 0, 0}, engine::math::Identity(), {0.5f, 0.5f, 0.5f}, true)});
    preset_.SerializePreset({StorageType::Basket, TransformPoint({0, 0.1f, 0}, engine::math::Identity(), {0.25f, 0.25f, 0.25f}, true)});
  }

  EntityData& Kind(const std::string& id) {
    kinds_.push_back(std::make_unique<EntityData>());
    SetField(*kinds_.back(), "_id", std::string(id));
    return *kinds_.back();
  }

  // A free item of kind `id` lying at `at`, awake.
  template <class T = Item>
  T& MakeItem(const std::string& name, const engine::Vector3& at = {0, 0.1f, 3}, const std::string& id = "apple") {
    engine::GameObject& go = Sleeping(name, at);
    go.SetLayer(engine::LayerMask::NameToLayer("Interaction"));
    auto& body = go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    T& item = go.AddComponent<T>();
    SetField(item, "_body", engine::Ref<engine::Rigidbody>(&body));
    SetField(item, "_positionPreset", engine::Ref<PositionPreset>(&preset_));
    SetField(item, "_data", engine::Ref<EntityData>(&Kind(id)));
    Wake(go);
    return item;
  }

  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
  static bool IsHeld(Item& item) {
    return item.Body()->IsKinematic() && !item.Body()->DetectCollisions() && !item.IsAvailable();
  }
  static bool IsFree(Item& item) {
    return !item.Body()->IsKinematic() && item.Body()->DetectCollisions() && item.IsAvailable();
  }

  PositionPreset preset_;
  std::vector<std::unique_ptr<EntityData>> kinds_;
};

}  // namespace game::world_test
