// The item templates: a body, a collider and the item on the root, a kind id,
// the template's own resources path, the poses their holders need (the table
// kinds' Table pose included), a throw force for throwables, at least one pooled
// fragment set per breakable, and a template for every item kind. The scenes'
// collectors: table slots and basket sections bound as storages, the basket's
// copy with a fake section per section, dispensers of an existing item template
// handing out at least one copy. The hands' layer touches nothing, and storages
// and stations carry their bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/content_database.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/world/break_items.h"
#include "game/world/item_kinds.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/content_files.h"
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
    EXPECT_TRUE(!dynamic_cast<TableItem*>(item) || item->GetPositionPreset()->HasPose(StorageType::Table));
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
  for (const char* kind : {"Battery", "Binoculars", "Can", "Nails", "Rope", "Hammer", "BikeWheel", "Crowbar",
                           "EggsStack", "Fish", "FishingRod", "GasolineCan", "Key", "Knife", "MetalScissors",
                           "RemoteController", "Screwdriver", "ClosedEggsBox"})
    EXPECT_TRUE(kinds.count(kind)) << "no template of the kind " << kind;
}

// The components of one scene file by object path.
struct SceneFile {
  explicit SceneFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const auto& object : file.value("objects", nlohmann::json::array())) {
      const std::string parent = object.value("parent", "");
      const std::string at = parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
      for (const auto& component : object.value("components", nlohmann::json::array()))
        components.emplace_back(at, component);
    }
  }
  // The component of the type on the object at `path`, or null.
  const nlohmann::json* Find(const std::string& path, const std::string& type) const {
    for (const auto& [at, component] : components)
      if (at == path && component.value("type", "") == type) return &component;
    return nullptr;
  }
  static bool BoundAs(const nlohmann::json& component, const std::string& contract) {
    for (const auto& bound : component.value("bind", nlohmann::json::array()))
      if (bound == contract) return true;
    return false;
  }
  std::vector<std::pair<std::string, nlohmann::json>> components;
};

TEST(ItemsScenes, TheCollectorsAndDispensersOfEveryScene) {
  const std::filesystem::path content = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content";
  std::set<std::string> found;  // "Scene:Type"
  for (const auto& entry : std::filesystem::directory_iterator(content / "Scenes")) {
    if (entry.path().extension() != ".json") continue;
    const SceneFile scene(entry.path());
    const std::string name = entry.path().stem().string();
    int boundSections = 0;
    for (const auto& [at, component] : scene.components)
      if (component.value("type", "") == "BasketSection" && SceneFile::BoundAs(component, "self")) ++boundSections;
    for (const auto& [at, component] : scene.components) {
      const std::string type = component.value("type", "");
      const nlohmann::json fields = component.value("fields", nlohmann::json::object());
      SCOPED_TRACE(name + ":" + at);
      if (type == "ItemsTable") {
        std::set<std::string> kinds;
        for (const auto& slot : fields.at("_storages")) {
          EXPECT_TRUE(kinds.insert(slot.at("key").at("$asset")).second) << "a second slot of " << slot["key"];
          const nlohmann::json* point = scene.Find(slot.at("value").at("$ref"), "StoragePoint");
          ASSERT_NE(point, nullptr) << slot["value"];
          EXPECT_TRUE(SceneFile::BoundAs(*point, "IItemStoring"));
          EXPECT_EQ(point->at("fields").value("_storageType", ""), "Table");
        }
      } else if (type == "BikeBasket") {
        for (const auto& segment : fields.at("_segments")) {
          const nlohmann::json* section = scene.Find(segment.at("$ref"), "BasketSection");
          ASSERT_NE(section, nullptr) << segment;
          EXPECT_TRUE(SceneFile::BoundAs(*section, "IItemStoring") && SceneFile::BoundAs(*section, "self"));
        }
      } else if (type == "BasketItemsMockup") {
        EXPECT_EQ(static_cast<int>(fields.at("_fakeScetions").size()), boundSections);
      } else if (type == "ItemGiver") {
        EXPECT_GE(fields.value("_existingItemsCount", 0), 1);
        const std::string item = fields.at("_givableItem").at("$template");
        EXPECT_EQ(item.rfind("Items/", 0), 0u) << item;
        EXPECT_TRUE(std::filesystem::exists(content / "templates" / (item + ".json"))) << item;
      } else {
        continue;
      }
      found.insert(name + ":" + type);
    }
  }
  for (const char* expected : {"Treehouse:ItemsTable", "Lair:BikeBasket", "Lair:BasketItemsMockup", "Lair:ItemGiver",
                               "Abduction:ItemGiver"})
    EXPECT_TRUE(found.count(expected)) << expected;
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

// The throwable finds its holder through the scene's storage index, and the
// interaction control follows only the modal interactions bound for it.
TEST(ItemsContentFiles, EveryStorageAndStationIsBoundForTheIndexAndEveryStationForTheControl) {
  const std::map<std::string, std::vector<std::string>> contracts = {
      {"StoragePoint", {"IItemStoring"}}, {"ThrowInteraction", {"IItemStoring", "IContinuous"}}};
  bool station = false;
  testing_support::ForEachContentComponent([&](const std::filesystem::path& file, const nlohmann::json& object,
                                               const nlohmann::json& component) {
    auto wanted = contracts.find(component.value("type", ""));
    if (wanted == contracts.end()) return;
    station = station || wanted->first == "ThrowInteraction";
    const nlohmann::json bind = component.value("bind", nlohmann::json::array());
    for (const std::string& contract : wanted->second)
      EXPECT_NE(std::find(bind.begin(), bind.end(), contract), bind.end())
          << file.filename() << ":" << object.value("name", "") << " " << wanted->first << " is not bound as "
          << contract;
  });
  EXPECT_TRUE(station) << "the farm has a throwing station";
}

}  // namespace
}  // namespace game
