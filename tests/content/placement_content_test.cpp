// The new game's placement and the collectables as the content lays them out:
// every spawn group can place its items in build scenes, every collectable is
// saved, bound and counted, and a new game through the menu finds its key on
// the farm's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/settings/other_game_settings.h"
#include "game/core/progress/items_tracking.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/world/collectable_item.h"
#include "game/world/item.h"
#include "game/world/scene_collectables.h"
#include "game/world/throwable_item.h"
#include "game/world/scene_state/scene_items.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class PlacementContent : public ContentRun {};

TEST_F(PlacementContent, EverySpawnGroupCanPlaceItsKindInBuildScenes) {
  const ItemsDataCollection& data = engine_->Content().LoadAsset<ItemsDataCollection>("Settings/ItemsData");
  const auto& build = engine::ProjectSettings::Current().Scenes();
  ASSERT_FALSE(data.Groups().empty());
  for (const ItemSpawnData& group : data.Groups()) {
    SCOPED_TRACE(group.Id);
    EXPECT_FALSE(group.Scenes().empty());
    for (const auto& [scene, mockup] : group.Scenes()) {
      SCOPED_TRACE(scene);
      EXPECT_NE(std::find(build.begin(), build.end(), scene), build.end()) << "not a build scene";
      // So that "The number of points must be greater or equal than the number of items" cannot fire.
      EXPECT_TRUE(mockup.CheckValid());
      EXPECT_EQ(mockup.Id(), group.Id);
      for (const engine::TemplateHandle& item : mockup.Items()) {
        auto read = ReadItemTemplate(item);
        ASSERT_TRUE(read.has_value()) << item.Key();
        EXPECT_EQ(read->Id, group.Id) << item.Key();
        EXPECT_EQ(read->Path, item.Key());
      }
    }
  }
}

TEST_F(PlacementContent, EveryCollectableIsSavedUnderItsOwnIdAndCounted) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));  // the project's settings are bound by then
  const std::filesystem::path scenes = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content/Scenes";
  std::set<std::string> ids;
  int collectables = 0, wrappers = 0, pushes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    std::ifstream in(entry.path());
    const nlohmann::json file = nlohmann::json::parse(in);
    const nlohmann::json objects = file.value("objects", nlohmann::json::array());
    // Object path to its unique id, for the wrappers' references.
    std::map<std::string, std::string> uniqueIds;
    for (const auto& object : objects)
      for (const auto& component : object.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "UniqueId") {
          const std::string path = object.value("parent", "").empty()
                                       ? object.value("name", "")
                                       : object.value("parent", "") + "/" + object.value("name", "");
          uniqueIds[path] = component.value("fields", nlohmann::json::object()).value("_id", "");
        }
    for (const auto& object : objects)
      for (const auto& component : object.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        SCOPED_TRACE(entry.path().filename().string() + ":" + object.value("name", "") + " " + type);
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        if (type == "CollectableItem") {
          ++collectables;
          EXPECT_EQ(object.value("layer", ""), "Interaction");
          EXPECT_TRUE(fields.contains("_mesh"));
        } else if (type == "SerializeCollectable") {
          ++wrappers;
          const auto bind = component.value("bind", nlohmann::json::array());
          for (const char* contract : {"SerializeCollectable", "ISerializeState<CollectableState>"})
            EXPECT_NE(std::find(bind.begin(), bind.end(), contract), bind.end()) << "not bound as " << contract;
          ASSERT_TRUE(fields.contains("_uniqueId") && fields.contains("_item"));
          const std::string id = uniqueIds[fields.at("_uniqueId").value("$ref", "")];
          EXPECT_FALSE(id.empty());
          EXPECT_TRUE(ids.insert(id).second) << "a second collectable with the id " << id;
        } else if (type == "PushCollectable") {
          ++pushes;
          for (const char* field : {"_mockup", "_body", "_original", "_trigger", "_pushPoint"})
            EXPECT_TRUE(fields.contains(field)) << field;
          EXPECT_GT(fields.value("_force", 0.0), 0);
        }
      }
  }
  EXPECT_EQ(wrappers, collectables) << "every collectable has its saved state";
  EXPECT_GE(pushes, 1);
  // The last one found plays the closing cue only when the maximum is the content's number.
  EXPECT_EQ(Project().Resolve<OtherGameSettings>().MaxCollectables(), collectables);
}

TEST_F(PlacementContent, ANewGameFromTheMenuReachesTheFarmWithItsKeyOnThePath) {
  engine::ScopedRandomSource seed(2026);
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(60);  // the placed items settle on the ground
  SceneItems& sceneItems = SceneService<SceneItems>();
  Item* key = nullptr;
  std::set<std::pair<float, float>> stones;
  for (Item* item : engine::World::Get().FindObjectsOfType<Item>()) {
    ItemSceneTransformPtr placement = sceneItems.PlacementOf(*item);
    if (!placement) continue;  // the scene's own items
    EXPECT_EQ(placement->Scene, "Scenes/Farm");
    EXPECT_EQ(placement->StorageId, "");
    if (placement->Id == "Key") key = item;
    if (placement->Id == "Stone") stones.insert({item->transform().Position().x, item->transform().Position().z});
  }
  ASSERT_NE(key, nullptr);
  const engine::Vector3 at = key->transform().Position();
  EXPECT_NEAR(at.x, 1.761, 0.05);  // on the path behind the start on the right
  EXPECT_NEAR(at.z, -1.761, 0.05);
  EXPECT_LT(at.y, 0.1);  // fallen onto the ground
  EXPECT_GT(at.y, -0.01);
  EXPECT_TRUE(key->IsAvailable());
  EXPECT_EQ(engine::LayerMask::LayerToName(key->gameObject().Layer()), "Interaction");
  EXPECT_EQ(stones.size(), 2u) << "the two stones lie on two of their group's points";
  EXPECT_EQ(Project().Resolve<ItemsTracking>().Placements().TryGet("Key")->size(), 1u);
}

// The farm's collectables across two runs: the doll is used, the owl is knocked
// off its birdhouse by a thrown item and then used; the next new game finds both
// gone, the birdhouse's mock-up and target with them.
TEST_F(PlacementContent, CollectablesFoundInOneRunStayFoundInTheNext) {
  auto newGame = [&] {
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    engine_->RunFrames(2);
  };
  auto find = [&](const char* path) { return engine_->GetWorld().FindObject(path); };
  auto collectable = [&](const char* path) { return find(path)->GetComponent<CollectableItem>(); };
  newGame();
  EXPECT_TRUE(collectable("Collectables/Doll")->IsAvailable());
  EXPECT_FALSE(find("Collectables/Birdhouse/Owl")->ActiveSelf());
  EXPECT_TRUE(find("Collectables/Birdhouse/Mockup")->ActiveSelf());

  Player& player = SceneService<Player>();
  collectable("Collectables/Doll")->Interact(player);
  engine::GameObject& thrown = engine_->GetWorld().CreateGameObject("Thrown");
  find("Collectables/Birdhouse/Target")
      ->GetComponent<ProjectileTrigger>()
      ->OnProjectileEnter.Raise(thrown.AddComponent<ThrowableItem>());
  EXPECT_FALSE(find("Collectables/Birdhouse/Mockup")->ActiveSelf());
  ASSERT_TRUE(find("Collectables/Birdhouse/Owl")->ActiveSelf());
  engine_->RunFrames(60);  // knocked toward its push point and down
  EXPECT_LT(find("Collectables/Birdhouse/Owl")->transform().Position().y, 1.0f);
  collectable("Collectables/Birdhouse/Owl")->Interact(player);
  EXPECT_EQ(SceneService<SceneCollectables>().CollectedCount(), 2);

  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  newGame();
  for (const char* path : {"Collectables/Doll", "Collectables/Birdhouse/Owl"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(collectable(path)->IsCollected());
    EXPECT_FALSE(collectable(path)->IsAvailable());
    EXPECT_FALSE(find((std::string(path) + "/Mesh").c_str())->ActiveSelf());
  }
  EXPECT_FALSE(find("Collectables/Birdhouse/Mockup")->ActiveSelf());
  EXPECT_FALSE(find("Collectables/Birdhouse/Target")->ActiveSelf());
  EXPECT_EQ(SceneService<SceneCollectables>().CollectedCount(), 2);
}

}  // namespace
}  // namespace game
