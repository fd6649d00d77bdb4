// The episode on the game's content: the farm's first steps through the input
// bindings (as content/scripts/episode-walk plays them), the saved world across
// travel and restart, the treehouse's plot, and the first lair visit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/input/input_source.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/composition/abduction/barn_abduction.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/plot/treehouse_states.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/doors/open_interaction.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/item_giver.h"
#include "game/world/item_kinds.h"
#include "game/world/items_spawner.h"
#include "game/world/throwable_item.h"
#include "game/world/items_table.h"
#include "game/world/player_triggers.h"
#include "game/world/world_objects.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

// Adds a typed lookup by scene path to the input-driven farm run. The tests below mix two styles:
// input bindings for what the player does by hand, and direct calls on the found components where
// the walk itself is not under test.
class Episode : public FarmInputRun {
protected:
  template <class T>
  T& Find(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<T>();
  }
};

// One unbroken walk: turns and steps are relative, so each target depends on where the previous
// input left the player. Changing one hold shifts everything after it, which is why the aim is
// checked before the egg box and the dispenser are used.
TEST_F(Episode, TheFarmStartsWithTheGateLockedAndTheClosedEggBoxOpensTheGates) {
  Player& player = SceneService<Player>();
  // Input is sent after the opening has released the player, so the counted turns and steps start
  // from a known pose.
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  EXPECT_EQ(Find<TwoSideDoor>("Gate/Leaf").StateTitle(), OpeningState::Locked);
  engine_->RunFrames(60);
  // Minus 40 for 36 frames is a quarter turn to the left. The same length with plus 40 further
  // down turns the player back to the starting heading.
  Hold("LookHorizontal", -40, 36);
  Hold("MovementForward", 1, 50);
  engine_->RunFrames(20);
  Tap("Interaction");
  ASSERT_TRUE(Active("Doors/Markers/ShedOpened"));
  engine_->RunFrames(40);
  Hold("MovementForward", 1, 125);
  engine_->RunFrames(20);
  Tap("Interaction");
  ASSERT_TRUE(engine_->RunUntil([&] { return Active("Doors/Markers/CellarOpened"); }, 90));
  Hold("LookHorizontal", 40, 36);
  engine_->RunFrames(10);
  // The target is compared by address before the tap, so a walk that ends off course fails here
  // with the player's position and view direction instead of later as a box that did not react.
  IInteractable* target = SceneService<Interactor>().AvailableTarget();
  EXPECT_EQ(target, &Find<OpenEggsBox>("Objects/EggBox"))
      << engine::Format("{0} {1}", player.Position(), engine::Camera::Main()->transform().Forward());
  Tap("Interaction");
  EXPECT_FALSE(Active("Markers/GatesOpen")) << "empty hands do not close the box";
  // Two stacks from the dispenser on its left fill the box's six places.
  for (int stack = 0; stack < 2; ++stack) {
    // A third of the 36-frame quarter turn, so about 30 degrees to the dispenser; the opposite
    // hold of equal length brings the box back into aim.
    Hold("LookHorizontal", -40, 12);
    engine_->RunFrames(10);
    EXPECT_EQ(SceneService<Interactor>().AvailableTarget(), &Find<ItemGiver>("Objects/EggsDispenser"));
    Tap("Interaction");
    // The cast gives null both for empty hands and for an item of another kind, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<EggsStack*>(player.HeldItem()), nullptr);
    Hold("LookHorizontal", 40, 12);
    engine_->RunFrames(10);
    EXPECT_EQ(SceneService<Interactor>().AvailableTarget(), &Find<OpenEggsBox>("Objects/EggBox"));
    Tap("Interaction");
    EXPECT_EQ(player.HeldItem(), nullptr);
  }
  EXPECT_TRUE(engine_->RunUntil([&] { return Active("Markers/GatesOpen"); }, 60));
  EXPECT_EQ(Find<FarmInitializer>("Plot").CurrentState, FarmState::OpenGates);
  // Locked at the start and Closed now: the gates are freed, but nobody has swung them open.
  EXPECT_EQ(Find<TwoSideDoor>("Gate/Leaf").StateTitle(), OpeningState::Closed);
}

// Sets up item situations without walking to them: items come from the current scene's own
// spawner, so they are made the way the scene makes them and can take part in its tracking.
class EpisodeRun : public Episode {
protected:
  Item* SpawnBolt(const engine::Vector3& at) { return Spawn("Items/Bolt", at); }
  Item* Spawn(const std::string& key, const engine::Vector3& at) {
    // The spawner is resolved at the call, so after a journey the item belongs to the scene that
    // is active then.
    engine::TemplateHandle item(&engine_->Content().LoadTemplate(key));
    return SceneService<ISpawner<Item>>().Spawn(item, at, engine::math::Identity());
  }
  // A new item of the template in the player's hands, then a use of the treehouse's table.
  void PutOnTable(const std::string& key) {
    Player& player = SceneService<Player>();
    // The receive must succeed, so call this with free hands. A failed assertion leaves this
    // helper alone, not the test that called it.
    ASSERT_TRUE(player.TryReceive(Spawn(key, player.Position())));
    Find<ItemsTable>("Objects/Table").Interact(player);
  }
  void WaitUnlocked() {
    Player& player = SceneService<Player>();
    ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 180));
  }
};

// Reads the scene's JSON directly, with no engine running, and compares the references that the
// three plot states hold to their cut-scene players.
TEST(EpisodeContent, TheTreehousesPlanAndEndCutScenesAreTwoPlayers) {
  std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/content/Scenes/Treehouse.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::map<std::string, std::string> players;  // state type to its cut-scene player
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "").rfind("Treehouse", 0) == 0 && component["fields"].contains("_cutScenePlayer"))
        players[component["type"]] = component["fields"]["_cutScenePlayer"]["$ref"];
  // Guards the comparisons below: indexing the map with a missing state would insert an empty
  // string, and two missing states would then count as equal.
  ASSERT_EQ(players.size(), 3u);
  // Each state's handlers listen in every state: one player for both would end the plan twice.
  EXPECT_NE(players["TreehouseStart"], players["TreehousePreparation"]);
  EXPECT_EQ(players["TreehousePreparation"], players["TreehouseFinal"]);
}

// Changes the farm in several ways (a door, disposable locks, a projectile lock, a loose item),
// leaves, returns, and looks everything up anew in the reloaded scene.
TEST_F(EpisodeRun, TheFarmIsFoundAsLeftAfterATripToTheTreehouse) {
  WaitUnlocked();
  Player& player = SceneService<Player>();
  Find<TwoSideDoor>("Doors/ShedDoor/Leaf").Interact(player);
  Find<DisposableDoor>("Doors/CellarDoor/Leaf").Interact(player);
  // The crowbar has to be in the hands before the padlock is used.
  ASSERT_TRUE(player.TryReceive(&Find<Item>("Doors/Crowbar")));
  Find<Lock>("Doors/Padlock").Interact(player);
  ASSERT_TRUE(Find<Lock>("Doors/Padlock").IsDisposed());
  Find<DoorsBasement>("Basement/Lock").Interact(player);
  ASSERT_TRUE(Find<DoorsBasement>("Basement/Lock").IsDisposed());
  EXPECT_EQ(Find<OpenInteraction>("Shutter").StateTitle(), OpeningState::Locked);
  engine::GameObject& thrown = engine_->GetWorld().CreateGameObject("Thrown");
  // Raises the lock's hit event by hand with a bare throwable, so no flight or aim is involved.
  // The shutter goes from Locked to Closed: usable, but not opened.
  Find<ProjectileTrigger>("ShutterLock").OnProjectileEnter.Raise(thrown.AddComponent<ThrowableItem>());
  ASSERT_EQ(Find<OpenInteraction>("Shutter").StateTitle(), OpeningState::Closed);
  Item* bolt = SpawnBolt({3, 0.05f, -3});
  ASSERT_NE(bolt, nullptr);
  engine_->RunFrames(60);
  // Copied after 60 frames, when the bolt has had time to settle, so the comparison after the trip
  // is with its resting place and not with the spawn point.
  const engine::Vector3 left = bolt->transform().Position();

  TravelTo("Scenes/Treehouse");
  TravelTo("Scenes/Farm");
  EXPECT_EQ(Find<TwoSideDoor>("Doors/ShedDoor/Leaf").StateTitle(), OpeningState::Open);
  EXPECT_TRUE(Find<DisposableDoor>("Doors/CellarDoor/Leaf").IsDisposed());
  EXPECT_TRUE(Find<Lock>("Doors/Padlock").IsDisposed());
  EXPECT_TRUE(Find<OpenInteraction>("Doors/Hatch").IsAvailable()) << "a broken padlock frees its hatch";
  EXPECT_TRUE(Find<DoorsBasement>("Basement/Lock").IsDisposed());
  EXPECT_FALSE(Active("Basement/Doorway")) << "the broken basement's doorway is open";
  EXPECT_TRUE(Active("Basement/BrokenLock"));
  EXPECT_EQ(Find<OpenInteraction>("Shutter").StateTitle(), OpeningState::Closed) << "the thrown-at lock stays broken";
  EXPECT_FALSE(Active("ShutterLock/Body"));
  engine::GameObject* back = engine_->GetWorld().FindObject("Bolt");
  ASSERT_NE(back, nullptr);
  EXPECT_LT(engine::math::Distance(back->transform().Position(), left), 0.05f);
  // Exactly one placement: a bolt tracked again on its return would show up as two.
  EXPECT_EQ(Project().Resolve<ItemsTracking>().Placements().TryGet("Bolt")->size(), 1u);
}

TEST_F(EpisodeRun, TheTreehouseGoesFromThePlanThroughAFullTableToTheFinalPoint) {
  TravelTo("Scenes/Treehouse");
  auto& plot = Find<TreehouseInitializer>("Plot");
  EXPECT_EQ(plot.CurrentState, TreehouseState::Start);
  ASSERT_TRUE(Active("Triggers/Plan"));
  Player& player = SceneService<Player>();
  // Placed straight into the plan's trigger, which starts the cut-scene that leads to Preparation.
  player.SetPositionAndRotation({0, 0, 4}, engine::math::Identity());
  ASSERT_TRUE(engine_->RunUntil([&] { return plot.CurrentState == TreehouseState::Preparation; }, 240));
  EXPECT_TRUE(Find<CutSceneTrigger>("Triggers/Plan").IsDisposed());
  // The run's stored plot data has to follow the scene's own state, since the stored one outlives
  // the scene.
  EXPECT_EQ(Project().Resolve<EPOneData>().TreehouseState(), TreehouseState::Preparation);
  WaitUnlocked();
  // Six different kinds, because a kind has its own slot and a repeated one would be refused. The
  // sixth fills the table, and that moves the plot on to Final.
  for (const char* kind : {"Battery", "Binoculars", "Can", "Nails", "Rope", "Hammer"})
    PutOnTable(std::string("Items/") + kind);
  EXPECT_TRUE(Find<ItemsTable>("Objects/Table").IsFull());
  EXPECT_EQ(SceneService<Antagonist>().EnemyState(), EnemyState::Disabled);
  ASSERT_TRUE(engine_->RunUntil([&] { return plot.CurrentState == TreehouseState::Final; }, 240));
  engine_->RunFrames(2);
  EXPECT_LT(engine::math::Distance(player.Position(), engine::Vector3(-2, 0, 5)), 0.3f);
  EXPECT_EQ(Project().Resolve<EPOneData>().LairState(), LairState::Final);
}

TEST_F(EpisodeRun, TheTreehousesTableTakesAHammerIntoItsSlotOnceAndRefusesTheSecond) {
  TravelTo("Scenes/Treehouse");
  auto& table = Find<ItemsTable>("Objects/Table");
  PutOnTable("Items/Hammer");
  // Kept as a pointer so that the end of the test can tell the first hammer from the second, which
  // is of the same kind.
  Item* placed = Find<StoragePoint>("Objects/Table/Hammer").HeldItem();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->KindId(), "Hammer");
  EXPECT_EQ(SceneService<Player>().HeldItem(), nullptr);
  EXPECT_TRUE(log_->Contains("Analytics: item_on_table=Hammer"));
  EXPECT_TRUE(Active("Markers/TablePut"));
  EXPECT_FALSE(Active("Markers/TableRefused"));
  EXPECT_FALSE(table.IsFull());

  // The first hammer's analytics line would otherwise still be in the log and fail the last check.
  log_->Clear();
  PutOnTable("Items/Hammer");
  EXPECT_TRUE(Active("Markers/TableRefused")) << "the hammer's slot is taken";
  EXPECT_NE(SceneService<Player>().HeldItem(), nullptr) << "the second hammer stays in the hands";
  EXPECT_EQ(Find<StoragePoint>("Objects/Table/Hammer").HeldItem(), placed);
  EXPECT_FALSE(log_->Contains("Analytics: item_on_table"));
}

TEST_F(EpisodeRun, TheAntagonistOpensAClosedDoorAwayFromItselfAndHoldsItUntilItLeaves) {
  WaitUnlocked();
  Player& player = SceneService<Player>();
  Antagonist& antagonist = SceneService<Antagonist>();
  auto& shed = Find<TwoSideDoor>("Doors/ShedDoor/Leaf");
  // The player stands in the yard at x -2 and the antagonist inside at x -6, with the closed door
  // between them. The side the antagonist comes from decides the sign of the leaf's angle.
  player.SetPositionAndRotation({-2, 0, 0}, engine::math::Euler(0, -90, 0));
  antagonist.SetPosition({-6, 0, 0.5f});
  engine_->RunFrames(45);
  ASSERT_EQ(shed.StateTitle(), OpeningState::Open);
  // Away from the antagonist inside the shed: the leaf swings out, into the yard.
  EXPECT_NEAR(engine::math::EulerAngles(shed.Target().LocalRotation()).y, 90, 0.5);
  shed.Interact(player);
  EXPECT_EQ(shed.StateTitle(), OpeningState::Open) << "the player is refused while the antagonist is at the door";
  // Far from the door, so the hold ends within a few frames and the same interaction that was
  // refused now closes the leaf.
  antagonist.SetPosition({12, 0, 12});
  engine_->RunFrames(5);
  shed.Interact(player);
  EXPECT_EQ(shed.StateTitle(), OpeningState::Closed);
}

// The barn counts as a first visit, moves the player to its point and already sets the farm's next
// state, although the farm is not loaded here.
TEST_F(EpisodeRun, TheFirstLairVisitAbductsToTheBarnAndSendsTheFarmToItsReturn) {
  TravelTo("Scenes/Lair");
  engine_->RunFrames(2);
  EXPECT_TRUE(Find<BarnAbduction>("Places/Barn").IsFirst());
  // The barn's sequence put the player at its point.
  EXPECT_TRUE(engine_->RunUntil(
      [&] { return engine::math::Distance(SceneService<Player>().Position(), engine::Vector3(8, 0, 8)) < 0.3f; }, 60));
  EXPECT_EQ(Project().Resolve<EPOneData>().FarmState(), FarmState::ReturnLocation);
  EXPECT_TRUE(log_->Contains("LairStart"));
}

// The counterpart of the trip to the treehouse: the same door and bolt are left changed and the
// scene is left, but a restart must drop what was stored, so the door is Closed again, the gate
// Locked and the bolt gone.
TEST_F(EpisodeRun, ARestartShowsAVisitedSceneInItsOwnStates) {
  WaitUnlocked();
  Find<TwoSideDoor>("Doors/ShedDoor/Leaf").Interact(SceneService<Player>());
  SpawnBolt({3, 0.05f, -3});
  TravelTo("Scenes/Treehouse");
  Project().Resolve<GameEnder>().RestartGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  EXPECT_EQ(Find<TwoSideDoor>("Doors/ShedDoor/Leaf").StateTitle(), OpeningState::Closed);
  EXPECT_EQ(Find<TwoSideDoor>("Gate/Leaf").StateTitle(), OpeningState::Locked);
  EXPECT_EQ(engine_->GetWorld().FindObject("Bolt"), nullptr);
}

}  // namespace
}  // namespace game
