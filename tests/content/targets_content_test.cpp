// The puzzle targets in the locations: each one solved on the content with the
// item that fits it, then still solved after a trip away; the cat's and the toy
// car's animators know every name they play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/ui/hints/hints_system.h"
#include "game/world/item_kinds.h"
#include "game/world/items_spawner.h"
#include "game/world/targets/broken_bike.h"
#include "game/world/targets/cat.h"
#include "game/world/targets/cat_behaviour.h"
#include "game/world/targets/toy_car.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

// Starts each test on the farm with the game under way, and gives the tests two steps to build on:
// finding a component by its object's path and putting an item in the player's hands.
class TargetsContent : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    StartFarm();
  }
  template <class T>
  T* Find(const std::string& path) {
    // A missing object is recorded as a failure and comes back as null, as does a missing
    // component, so callers assert on the result before they use it.
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A copy of the item template in the player's hands.
  void Give(const std::string& key) {
    // The item is made from its template one unit above the player's position and then received.
    // The ASSERTs are fatal only inside this method: gtest returns from Give, and the calling test
    // goes on.
    Player& player = SceneService<Player>();
    Item* item = SceneService<ISpawner<Item>>().Spawn(engine::TemplateHandle(&engine_->Content().LoadTemplate(key)),
                                                      player.Position() + engine::Vector3{0, 1, 0}, engine::math::Identity());
    ASSERT_NE(item, nullptr) << key;
    ASSERT_TRUE(player.TryReceive(item)) << key;
  }
};

TEST_F(TargetsContent, EachTargetIsSolvedByItsItemAndStaysSolvedAfterATripAway) {
  const struct {
    const char* scene;
    const char* target;
    const char* item;
    const char* made;  // the resources path of the item the target makes, or none
  } cases[] = {
      {"Scenes/Lair", "Objects/Bike", "Items/BikeWheel", nullptr},
      {"Scenes/Lair", "Objects/RoofNails", "Items/Hammer", nullptr},
      {"Scenes/Treehouse", "Objects/RopeFastening", "Items/Knife", "Items/Rope"},
      {"Scenes/Sawmill", "Objects/Generator", "Items/GasolineCan", nullptr},
      {"Scenes/Sawmill", "Objects/Lake", "Items/FishingRod", "Items/Fish"},
      {"Scenes/School", "Objects/GridFence", "Items/MetalScissors", nullptr},
      {"Scenes/School", "Objects/Cat", "Items/Fish", nullptr},
      {"Scenes/Farm", "ToyCarRide/ToyCar", "Items/Screwdriver", "Items/Battery"},
  };
  // First pass: travel to the target's scene, hand over the item, use it and look at what came
  // out. The solved targets are left behind as the pass moves on, and the second loop returns to
  // them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TravelTo(c.scene);
    auto* target = Find<InteractableEntity>(c.target);
    ASSERT_NE(target, nullptr);
    std::vector<std::string> made;
    auto& spawner = SceneService<ISpawner<Item>>();
    // The spawner is a service of the current scene, so it is fetched after the travel and
    // subscribed to anew for each case. The handler holds a reference to this iteration's vector,
    // which is why it is unsubscribed before the iteration ends.
    const engine::EventToken token = spawner.OnSpawn().Subscribe([&](Item& item) { made.push_back(item.ResourcesPath()); });
    // The farm's toy car stays hidden until the ride has been finished, and this test does not
    // play the ride, so the target is switched on directly.
    target->gameObject().SetActive(true);
    ASSERT_TRUE(target->IsAvailable());
    Give(c.item);
    Player& player = SceneService<Player>();
    // The toy car takes two uses. The first only turns it over, and the second must wait until it
    // is both rotated and available again; the other targets go straight to the single use below.
    if (auto* car = dynamic_cast<ToyCar*>(target)) {
      target->Interact(player);  // turned over first
      ASSERT_TRUE(engine_->RunUntil([&] { return car->IsRotated() && car->IsAvailable(); }, 120));
    }
    // Give spawns through the same spawner, so the handed item may already be in the list.
    // Clearing it here leaves only what the target makes: for the cat, "Items/Fish" is handed over
    // but the expected list is empty.
    made.clear();
    target->Interact(player);
    // Leaves time for animations and delayed spawns to finish before the result is read, about
    // five seconds at 60 frames a second.
    engine_->RunFrames(300);
    spawner.OnSpawn().Unsubscribe(token);
    EXPECT_FALSE(target->IsAvailable());
    // The whole list is compared, so a second or a wrong item fails too: the lake must give
    // exactly {"Items/Fish"}, the generator an empty list.
    EXPECT_EQ(made, c.made ? std::vector<std::string>{c.made} : std::vector<std::string>{});
    if (auto* disposable = dynamic_cast<IEnvironmentDisposable*>(target)) {
      EXPECT_TRUE(disposable->IsDisposed());
    }
    EXPECT_EQ(LoggedErrors(), "");
  }
  // Every one-shot comes back used up; the bike is not saved and is broken again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // The way back has to start in a different scene, or there would be no trip. Targets on the
    // farm go by way of the treehouse, and those elsewhere by way of the farm.
    TravelTo(std::string(c.scene) == "Scenes/Farm" ? "Scenes/Treehouse" : "Scenes/Farm");
    TravelTo(c.scene);
    auto* target = Find<InteractableEntity>(c.target);
    ASSERT_NE(target, nullptr);
    // The cast separates the one-shots from the rest: a target without the disposable interface
    // has no used-up state to restore and must be usable again.
    if (auto* disposable = dynamic_cast<IEnvironmentDisposable*>(target)) {
      EXPECT_TRUE(disposable->IsDisposed());
      EXPECT_FALSE(target->IsAvailable());
    } else {
      EXPECT_TRUE(target->IsAvailable());
    }
  }
}

// The hint entities of the lair and the sawmill: the target's use completes
// the hint whose entity it is (its id is the entity's), once.
TEST_F(TargetsContent, TheBikeTheNailsAndTheGeneratorCompleteTheirHints) {
  const struct {
    const char* scene;
    const char* target;
    const char* item;
    const char* hint;
  } cases[] = {
      {"Scenes/Lair", "Objects/Bike", "Items/BikeWheel", "BrokenBike"},
      {"Scenes/Lair", "Objects/RoofNails", "Items/Hammer", "RoofNails"},
      {"Scenes/Sawmill", "Objects/Generator", "Items/GasolineCan", "SawmillGenerator"},
  };
  // The hints come from the project's services and not from a scene's, so this one subscription
  // lasts through the travels below.
  auto& hints = Project().Resolve<HintsSystem>();
  std::vector<std::string> done;
  hints.OnHintDone.Subscribe([&](IHintState& state) { done.push_back(state.Id()); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TravelTo(c.scene);
    auto* target = Find<InteractableEntity>(c.target);
    ASSERT_NE(target, nullptr);
    // Cleared after the travel and before the use, so the comparison below sees only what this
    // target completed. A hint reported twice would make the list two long and fail.
    done.clear();
    Give(c.item);
    target->Interact(SceneService<Player>());
    engine_->RunFrames(60);
    EXPECT_EQ(done, std::vector<std::string>{c.hint});
  }
}

TEST_F(TargetsContent, TheCatsAndTheToyCarsAnimatorsKnowEveryNameTheyPlay) {
  TravelTo("Scenes/School");
  auto cat = engine_->GetWorld().FindObjectsOfType<CatBehaviour>(true);
  // The checks below read the first element, so there has to be exactly one cat behaviour in the
  // school.
  ASSERT_EQ(cat.size(), 1u);
  ASSERT_NE(cat[0]->Animator(), nullptr);
  const engine::AnimatorController* controller = cat[0]->Animator()->RuntimeAnimatorController();
  ASSERT_NE(controller, nullptr);
  using Type = engine::AnimatorControllerParameterType;
  const struct {
    const char* name;
    Type type;
  } parameters[] = {{CatBehaviour::Idle, Type::Bool}, {CatBehaviour::Lie, Type::Bool}, {CatBehaviour::Agression, Type::Bool},
                    {CatBehaviour::StateVariant, Type::Int}, {CatBehaviour::ChangeVariantTrigger, Type::Trigger}};
  for (const auto& p : parameters) {
    // The index is negative when the name is unknown, hence the fatal check before it is used as a
    // subscript. The type matters as well: setting a parameter of another type only logs a warning
    // in the animator.
    const int index = controller->FindParameter(p.name);
    ASSERT_GE(index, 0) << p.name;
    EXPECT_EQ(controller->parameters[static_cast<std::size_t>(index)].type, p.type) << p.name;
  }
  EXPECT_GE(controller->FindState(0, CatBehaviour::AGRESSION_LOOP_NAME), 0);
  for (const char* state : {CatBehaviour::Idle, CatBehaviour::Lie})
    EXPECT_GE(controller->FindState(0, state), 0) << state;

  TravelTo("Scenes/Farm");
  auto* car = Find<ToyCar>("ToyCarRide/ToyCar");
  ASSERT_NE(car, nullptr);
  car->gameObject().SetActive(true);  // the wall hole's ride shows it
  ASSERT_NE(car->Animations(), nullptr);
  // The animator is looked for on the object that carries the car's animation component, which
  // need not be the car's own object.
  engine::GameObject& animated = car->Animations()->gameObject();
  ASSERT_NE(animated.GetComponent<engine::Animator>(), nullptr);
  const engine::AnimatorController* carController = animated.GetComponent<engine::Animator>()->RuntimeAnimatorController();
  ASSERT_NE(carController, nullptr);
  // Both names are asked of the car and its animation component at run time, where the cat's are
  // constants of its class.
  EXPECT_GE(carController->FindState(0, car->OpenAnimationName()), 0);
  EXPECT_GE(carController->FindState(0, car->Animations()->AnimatorStateName()), 0) << "the turn-over state";
}

}  // namespace
}  // namespace game
