// The ambient props as the locations place them: every placed prop's
// references resolve (the animals' animators know every name they set, the
// hoop's zones and score, the water's material on a solid collider, the signs'
// parts, the ball rack's template); and on the content a ball dropped through
// the school's hoop scores and then lies only its life time, the sawmill's
// float stops on the lake, and the farm's hen wakes and walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content_database.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/player/player.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/billboard.h"
#include "game/world/item_giver.h"
#include "game/world/items_spawner.h"
#include "game/world/props/animal.h"
#include "game/world/props/basketball_score_counter.h"
#include "game/world/props/item_life_timer.h"
#include "game/world/props/water_physics.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class PropsLocations : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    StartFarm();
  }
  engine::GameObject* Object(const std::string& path) { return engine_->GetWorld().FindObject(path); }
  template <class T>
  std::vector<T*> All() {
    return engine_->GetWorld().FindObjectsOfType<T>(true);
  }
  // Frames of the default step in `seconds` of game time.
  static int Frames(double seconds) { return static_cast<int>(seconds / engine::Engine::kDefaultStep); }
  static bool OnWorldSpaceCanvas(const engine::ui::Text& text) {
    auto* canvas = text.GetComponentInParent<engine::ui::Canvas>();
    return canvas && canvas->GetRenderMode() == engine::ui::RenderMode::WorldSpace;
  }
};

// Whatever a location places, each kind's references hold; the table names
// where each location places its props, so that a lost placement fails too.
TEST_F(PropsLocations, EveryPlacedPropsReferencesResolve) {
  const struct {
    const char* scene;
    std::vector<const char*> props;  // paths of the props placed there
  } locations[] = {
      {"Scenes/Farm", {"HenYard/Hen", "Billboard"}},
      {"Scenes/School", {"Hoop/Ring", "BallRack"}},
      {"Scenes/Sawmill", {"Objects/Lake/Float", "Billboard"}},
      {"Scenes/Lair", {}},
      {"Scenes/Treehouse", {}},
  };
  using Type = engine::AnimatorControllerParameterType;
  for (const auto& location : locations) {
    SCOPED_TRACE(location.scene);
    TravelTo(location.scene);
    for (const char* path : location.props) EXPECT_NE(Object(path), nullptr) << path;

    for (Animal* animal : All<Animal>()) {
      SCOPED_TRACE(animal->gameObject().Path());
      ASSERT_NE(animal->Animator(), nullptr);
      const engine::AnimatorController* controller = animal->Animator()->RuntimeAnimatorController();
      ASSERT_NE(controller, nullptr);
      std::vector<std::pair<std::string, Type>> names = {{Animal::MoveState, Type::Bool}, {Animal::StartTrigger, Type::Trigger}};
      EXPECT_GE(animal->AlternativeIdles(), 1);
      for (int i = 1; i <= animal->AlternativeIdles(); ++i)
        names.emplace_back(Animal::AlternativeIdleTrigger + std::to_string(i), Type::Trigger);
      for (const auto& [name, type] : names) {
        const int index = controller->FindParameter(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<std::size_t>(index)].type, type) << name;
      }
      for (const auto& point : animal->PatrolPoints()) {
        ASSERT_TRUE(point);
        EXPECT_FALSE(point->IsChildOf(animal->transform())) << "a point must not walk with the animal";
      }
    }

    for (BasketballScoreCounter* hoop : All<BasketballScoreCounter>()) {
      SCOPED_TRACE(hoop->gameObject().Path());
      auto* ring = hoop->gameObject().GetComponent<engine::Collider>();
      ASSERT_NE(ring, nullptr);
      EXPECT_TRUE(ring->IsTrigger());
      engine::Transform* root = &hoop->transform();
      while (root->Parent()) root = root->Parent();
      for (const char* zone : {"Zone1", "Zone2"}) {
        engine::Transform* found = root->Find(zone);
        ASSERT_NE(found, nullptr) << zone;
        EXPECT_NE(found->gameObject().GetComponent<PlayerTrigger>(), nullptr) << zone;
      }
      auto* score = root->GetComponentInChildren<engine::ui::Text>();
      ASSERT_NE(score, nullptr);
      EXPECT_TRUE(OnWorldSpaceCanvas(*score));
    }

    for (WaterPhysics* floating : All<WaterPhysics>()) {
      SCOPED_TRACE(floating->gameObject().Path());
      ASSERT_NE(floating->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
      const engine::PhysicMaterial& water = engine_->Content().LoadAsset<engine::PhysicMaterial>("Collision/PhysicMaterials/Water");
      bool solidWater = false;
      for (engine::Collider* collider : All<engine::Collider>())
        solidWater |= !collider->IsTrigger() && collider->SharedMaterial() == &water;
      EXPECT_TRUE(solidWater) << "a floating object needs water it can touch";
    }

    for (Billboard* sign : All<Billboard>()) {
      SCOPED_TRACE(sign->gameObject().Path());
      EXPECT_NE(sign->GetComponentInChildren<engine::Renderer>(true), nullptr);
      auto* text = sign->GetComponentInChildren<engine::ui::Text>(true);
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(OnWorldSpaceCanvas(*text));
    }

    for (ItemGiver* giver : All<ItemGiver>()) {
      SCOPED_TRACE(giver->gameObject().Path());
      Item* item = giver->GetItem();
      ASSERT_NE(item, nullptr) << "the dispenser's template holds an item";
      engine::World::Get().Destroy(item->gameObject());
    }
    engine_->RunFrames(1);
  }
  EXPECT_EQ(LoggedErrors(), "");
}

// A ball from the school's rack comes into the hands; a ball dropped through
// the ring from above scores 3 while the player stands outside the zones and 1
// in the near zone, which also softens the held ball's throw; the board shows
// the total, and a ball left lying is gone after its life time.
TEST_F(PropsLocations, ABallThroughTheSchoolsHoopScoresAndLiesItsLifeTime) {
  TravelTo("Scenes/School");
  Player& player = SceneService<Player>();
  auto* rack = Object("BallRack")->GetComponent<ItemGiver>();
  ASSERT_NE(rack, nullptr);
  rack->Interact(player);
  engine_->RunFrames(2);
  ASSERT_NE(player.HeldItem(), nullptr);
  EXPECT_EQ(player.HeldItem()->ResourcesPath(), "Items/Ball");
  EXPECT_NE(player.HeldItem()->GetComponent<ItemLifeTimer>(), nullptr);

  auto* hoop = Object("Hoop/Ring")->GetComponent<BasketballScoreCounter>();
  ASSERT_NE(hoop, nullptr);
  auto* board = Object("Hoop/Board/Score")->GetComponent<engine::ui::Text>();
  auto drop = [&] {
    const engine::Vector3 above = hoop->transform().Position() + engine::Vector3{0, 0.6f, 0};
    return SceneService<ISpawner<Item>>().Spawn(engine::TemplateHandle(&engine_->Content().LoadTemplate("Items/Ball")),
                                                above, engine::math::Identity());
  };
  // Outside the zones a basket counts 3.
  engine::Ref<Item> lying(drop());
  ASSERT_TRUE(lying);
  ASSERT_TRUE(engine_->RunUntil([&] { return hoop->Score() > 0; }, 200));
  EXPECT_EQ(hoop->Score(), 3);
  EXPECT_EQ(board->GetText(), "3");

  // In the near zone the held ball is thrown softer and a basket counts 1.
  auto* held = dynamic_cast<ThrowableItem*>(player.HeldItem());
  ASSERT_NE(held, nullptr);
  const float ownForce = held->GetForce();
  player.SetPosition(Object("Hoop/Zone1")->transform().Position() - engine::Vector3{0, 1, 0});
  ASSERT_TRUE(engine_->RunUntil([&] { return hoop->CurrentScoreAdder() == 1; }, 30));
  EXPECT_NE(held->GetForce(), ownForce);
  ASSERT_NE(drop(), nullptr);
  ASSERT_TRUE(engine_->RunUntil([&] { return hoop->Score() > 3; }, 200));
  EXPECT_EQ(hoop->Score(), 4);
  EXPECT_EQ(board->GetText(), "4");

  // Lying free it counts down its minute of game time, then it is removed.
  engine_->RunFrames(Frames(55));
  EXPECT_TRUE(lying) << "removed before its life time";
  ASSERT_TRUE(engine_->RunUntil([&] { return !lying; }, Frames(10)));
  EXPECT_NE(player.HeldItem(), nullptr) << "the held ball stays";
}

// The sawmill's float drops onto the lake and stops where it touched the water.
TEST_F(PropsLocations, TheSawmillsFloatStopsOnTheLake) {
  TravelTo("Scenes/Sawmill");
  engine::GameObject* go = Object("Objects/Lake/Float");
  ASSERT_NE(go, nullptr);
  auto* floating = go->GetComponent<WaterPhysics>();
  auto* body = go->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(engine_->RunUntil([&] { return body->IsKinematic(); }, 200));
  ASSERT_NE(floating->WaterCollider(), nullptr);
  EXPECT_EQ(floating->WaterCollider()->gameObject().Path(), "Objects/Lake/Water");
  const engine::Vector3 stopped = go->transform().Position();
  engine_->RunFrames(50);
  EXPECT_EQ(go->transform().Position(), stopped);
}

// The farm's hen wakes from its rest and, given time, walks off its spot.
TEST_F(PropsLocations, TheFarmsHenWakesAndWalks) {
  engine::GameObject* hen = Object("HenYard/Hen");
  ASSERT_NE(hen, nullptr);
  auto* animator = hen->GetComponent<engine::Animator>();
  const engine::Vector3 start = hen->transform().Position();
  ASSERT_TRUE(engine_->RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).fullPathName != "Base Layer.Rest"; },
                                Frames(3)));
  EXPECT_TRUE(engine_->RunUntil([&] { return hen->transform().Position() != start; }, Frames(60)));
}

}  // namespace
}  // namespace game
