// The obstacles, the swing and the cage as shipped: the lair's weak fence,
// broken by a throw, stands again after a barn abduction; the curbstone comes
// back with the cellar abduction; the lair's ladder, set up, gives the
// antagonist a climb; the school's ladder falls to a throw, its board bridges
// the ditch behind its cut-scene, and its swing carries the player off and puts
// the player down again.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/climbing_link.h"
#include "game/composition/abduction/barn_abduction.h"
#include "game/composition/abduction/cage_abduction.h"
#include "game/composition/abduction/cellar_abduction.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/player.h"
#include "game/world/cage.h"
#include "game/world/interactions/modal_interactions.h"
#include "game/world/items_spawner.h"
#include "game/world/obstacles/board_bridge.h"
#include "game/world/obstacles/lair_curbstone.h"
#include "game/world/obstacles/lair_ladder.h"
#include "game/world/obstacles/school_ladder.h"
#include "game/world/obstacles/weak_fence.h"
#include "game/world/swing.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

// Gives each test a started farm followed by a travel to the scene under test, with lookups by
// path that fail loudly. A test passes only if the run has also logged no errors by its end.
class ObstaclesContent : public ContentRun {
protected:
  void Start(const std::string& scene) {
    StartFarm();
    TravelTo(scene);
    // Some frames pass after the travel so that the scene has been updated a few times before a
    // test takes hold of its objects.
    engine_->RunFrames(8);
  }
  void TearDown() override {
    // The log is read before the base class takes the run down. Comparing with an empty string
    // makes the failure print the errors themselves.
    EXPECT_EQ(LoggedErrors(), "");
    ContentRun::TearDown();
  }
  using ContentRun::Find;
  // Returns a reference, so there is no null to hand back: a missing component records a failure
  // with its path and then throws, which ends the test body. ASSERT cannot be used here because it
  // needs a function returning void. The using line above keeps the base class's lookup by path
  // visible, which this template would otherwise hide and which it calls itself.
  template <class T>
  T& Find(const std::string& path) {
    T* t = Find(path).GetComponent<T>();
    if (!t) {
      ADD_FAILURE() << "no such component on " << path;
      throw std::runtime_error("no such component on " + path);
    }
    return *t;
  }
  engine::Vector3 At(const std::string& path) { return Find(path).transform().Position(); }
  // A stone spawned at `at`, falling into whatever is there.
  Item* Stone(const engine::Vector3& at) {
    engine::TemplateHandle stone(&engine_->Content().LoadTemplate("Items/Stone"));
    return SceneService<ISpawner<Item>>().Spawn(stone, at, engine::math::Identity());
  }
  static bool Near(const engine::Vector3& a, const engine::Vector3& b) { return engine::math::Distance(a, b) < 0.01f; }
};

// Takes the fence through a whole cycle: whole, broken by a falling stone, restored by the
// abduction, broken again. The planks are kinematic while it stands and move freely once it is
// broken.
TEST_F(ObstaclesContent, TheLairsFenceBrokenByAThrowStandsAgainAfterABarnAbduction) {
  Start("Scenes/Lair");
  auto& fence = Find<WeakFence>("Places/Barn/Fence");
  auto& plank = Find<engine::Rigidbody>("Places/Barn/Fence/Plank1");
  // A copy of the position, taken before anything moves, so it can be compared with the restored
  // plank later.
  const engine::Vector3 standing = plank.transform().Position();
  ASSERT_TRUE(fence.HasStartPoints()) << "recorded when the scene's container made it";
  ASSERT_TRUE(plank.IsKinematic());

  // The stone starts 0.6 above the fence and a little to the side, so it is the fall that brings
  // it into contact.
  Stone(At("Places/Barn/Fence") + engine::Vector3{0.3f, 0.6f, 0.2f});
  ASSERT_TRUE(engine_->RunUntil([&] { return fence.IsDisposed(); }, 60)) << "the stone drops into the fence";
  engine_->RunFrames(60);
  EXPECT_FALSE(plank.IsKinematic());
  EXPECT_GT(plank.transform().Position().z, standing.z + 0.1f) << "pushed over along world z";

  // The call runs up to its first wait before it returns, and the restoring is done in that part,
  // so the checks below need no frame in between. The task is kept because its completion is
  // waited for afterwards.
  engine::Task<> abduct = Find<BarnAbduction>("Places/Barn").Abduct(SceneService<Antagonist>(), SceneService<Player>());
  EXPECT_FALSE(fence.IsDisposed());
  EXPECT_TRUE(plank.IsKinematic());
  EXPECT_TRUE(Near(plank.transform().Position(), standing));
  EXPECT_EQ(fence.gameObject().Layer(), engine::LayerMask::NameToLayer("Interaction"));
  ASSERT_TRUE(engine_->RunUntil([&] { return abduct.IsCompleted(); }, 600));

  // Standing upright is not enough: the restored fence must react to a throw as before. The stone
  // falls on the other side this time, at -0.3 along x instead of 0.3.
  Stone(At("Places/Barn/Fence") + engine::Vector3{-0.3f, 0.6f, 0.2f});
  EXPECT_TRUE(engine_->RunUntil([&] { return fence.IsDisposed(); }, 60)) << "it breaks again";
}

// The curbstone is compared with the start and end markers placed in the scene and not with fixed
// numbers, so moving the markers in the content does not break the test.
TEST_F(ObstaclesContent, TheCurbstonePushedAsideComesBackWithTheCellarAbduction) {
  Start("Scenes/Lair");
  auto& curbstone = Find<LairCurbstone>("Places/Cellar/Curbstone");
  engine::GameObject& backdrop = Find("Places/Cellar/Backdrop");
  curbstone.Interact(SceneService<Player>());
  // The curbstone slides to its end over time, so the frames have to pass before its final place
  // is checked.
  engine_->RunFrames(120);
  EXPECT_TRUE(curbstone.IsDisposed());
  EXPECT_FALSE(backdrop.ActiveSelf());
  EXPECT_TRUE(Near(curbstone.transform().Position(), At("Places/Cellar/CurbstoneEnd")));

  engine::Task<> abduct = Find<CellarAbduction>("Places/Cellar").Abduct(SceneService<Antagonist>(), SceneService<Player>());
  // The abduction puts the curbstone and its backdrop back before its first wait, so this holds as
  // soon as the call returns.
  EXPECT_TRUE(curbstone.IsAvailable());
  EXPECT_TRUE(backdrop.ActiveSelf());
  EXPECT_TRUE(Near(curbstone.transform().Position(), At("Places/Cellar/CurbstoneStart")));
  ASSERT_TRUE(engine_->RunUntil([&] { return abduct.IsCompleted(); }, 600));
}

TEST_F(ObstaclesContent, TheLairsLadderSetUpGivesTheAntagonistAClimb) {
  Start("Scenes/Lair");
  auto& ladder = Find<LairLadder>("SetupLadder");
  engine::GameObject& link = Find("SetupLadderLink");
  // Asserted first, since finding the link active later would prove nothing if it had been active
  // from the start.
  ASSERT_FALSE(link.ActiveSelf());
  ladder.Interact(SceneService<Player>());
  engine_->RunFrames(120);
  EXPECT_TRUE(ladder.IsDisposed());
  ASSERT_TRUE(link.ActiveSelf());
  EXPECT_TRUE(Find("SetupLadder/Climb").ActiveSelf());
  // The lengths are shares of the whole climb and add up to 1; four equal steps would be 0.25
  // each. The small tolerance allows for rounding in the float sum.
  float sum = 0;
  for (const PathSegment& step : link.GetComponent<ClimbingLink>()->Segments()) sum += step.Length;
  EXPECT_NEAR(sum, 1, 1e-5f) << "its steps share the climb";
}

// Both obstacles open a link for navigation, but at different moments: the ladder's comes some
// frames after it is hit, the board's at once on the interaction, before its cut-scene has played.
TEST_F(ObstaclesContent, TheSchoolsLadderFallsToAThrowAndItsBoardDropsBehindItsCutScene) {
  Start("Scenes/School");
  auto& ladder = Find<SchoolLadder>("FoldedLadder");
  Stone(At("FoldedLadder") + engine::Vector3{0.2f, 2.6f, 0.1f});
  ASSERT_TRUE(engine_->RunUntil([&] { return ladder.IsDisposed(); }, 60));
  // A separate wait, because the ladder is already disposed when it is hit, while its link may
  // open only later.
  ASSERT_TRUE(engine_->RunUntil([&] { return Find("FoldedLadder/Link").ActiveSelf(); }, 120));
  EXPECT_TRUE(Find("FoldedLadder/Climb").ActiveSelf());

  auto& bridge = Find<BoardBridge>("Bridge");
  auto& director = Find<engine::PlayableDirector>("Bridge/Cutscene");
  bridge.Interact(SceneService<Player>());
  // Checked with no frame in between: the way across is open and the ditch's obstacle is on
  // whether or not the cut-scene ever runs to its end.
  EXPECT_TRUE(bridge.IsDisposed());
  EXPECT_TRUE(Find("Bridge/Link").ActiveSelf());
  EXPECT_TRUE(Find<engine::NavMeshObstacle>("Bridge/Ditch").Enabled());
  engine_->RunFrames(2);
  EXPECT_TRUE(director.IsPlaying());
  EXPECT_TRUE(engine_->RunUntil([&] { return !director.IsPlaying(); }, 300));
}

// Leaves the school and comes back. The scene must be set up from the remembered states with the
// ways open, and without playing the cut-scene a second time.
TEST_F(ObstaclesContent, BackInTheSchoolTheBoardAndTheLadderStayDownWithoutTheirCutScene) {
  Start("Scenes/School");
  Find<SchoolLadder>("FoldedLadder").MoveToState(DisposableState::Disposed);  // as a throw leaves it
  Find<BoardBridge>("Bridge").Interact(SceneService<Player>());
  // Gives the cut-scene started by the interaction time to run before the scene is left.
  engine_->RunFrames(200);
  TravelTo("Scenes/Farm");
  TravelTo("Scenes/School");
  engine_->RunFrames(8);
  // Everything is looked up again by path, since references taken before the travel would point
  // into the earlier load of the scene.
  EXPECT_TRUE(Find<BoardBridge>("Bridge").IsDisposed());
  EXPECT_TRUE(Find("Bridge/Link").ActiveSelf());
  EXPECT_TRUE(Find<engine::NavMeshObstacle>("Bridge/Ditch").Enabled());
  EXPECT_FALSE(Find<engine::PlayableDirector>("Bridge/Cutscene").IsPlaying());
  EXPECT_TRUE(Find<SchoolLadder>("FoldedLadder").IsDisposed());
  EXPECT_TRUE(Find("FoldedLadder/Link").ActiveSelf());
  EXPECT_TRUE(Find("FoldedLadder/Climb").ActiveSelf());
}

// Follows one ride: the interaction makes the seat the current control, the push moves it, and the
// action throws the player off. The player's body stays hidden until the flight has landed.
TEST_F(ObstaclesContent, TheSchoolsSwingCarriesThePlayerOffAndPutsThePlayerDown) {
  Start("Scenes/School");
  // Two components of the same seat: the first is what the player's control holds during the ride,
  // the second takes the push.
  auto& ride = Find<SwingInteraction>("Swing/Seat");
  auto& swing = Find<Swing>("Swing/Seat");
  auto& control = SceneService<ContinuousControl>();
  Player& player = SceneService<Player>();
  SceneService<Antagonist>().MoveToState(EnemyState::Disabled);  // no catch spoils the ride
  player.SetPosition(At("Swing") + engine::Vector3{1, 0, -1});
  bool exited = false;
  ride.OnExit().Subscribe([&] { exited = true; });
  ride.Interact(player);
  ASSERT_EQ(control.CurrentContinuous(), static_cast<IContinuous*>(&ride));
  engine_->RunFrames(40);
  swing.Move(1, 0);
  engine_->RunFrames(30);
  EXPECT_GT(engine::math::Magnitude(Find<engine::Rigidbody>("Swing/Seat").Velocity()), 0.1f) << "the push swings the seat";
  control.Action();
  EXPECT_FALSE(player.Body().gameObject().ActiveSelf()) << "hidden while flying";
  // The landing is decided by physics, so the test waits for the exit event instead of a fixed
  // number of frames.
  ASSERT_TRUE(engine_->RunUntil([&] { return exited; }, 300)) << "the projectile lands and the ride ends";
  EXPECT_TRUE(player.Body().gameObject().ActiveSelf());
  EXPECT_EQ(control.CurrentContinuous(), nullptr);
  EXPECT_NEAR(player.Position().y, 0, 0.1f) << "on the ground";
}

// Lets the abducted player swing the cage until it breaks, then abducts again and checks that the
// same cage hangs whole and at rest. The resting place of its bottom is copied at the start as the
// measure for both parts.
TEST_F(ObstaclesContent, TheCageSwungByTheAbductedPlayerReachesItsWayOutAndBreaks) {
  Start("Scenes/Lair");
  SceneService<Antagonist>().MoveToState(EnemyState::Disabled);
  auto& place = Find<CageAbduction>("Places/Cage");
  auto& cage = Find<Cage>("Places/Cage/Cage");
  const engine::Vector3 rest = At("Places/Cage/Cage/Bottom");
  bool out = false;
  place.OnExit().Subscribe([&] { out = true; });
  engine::Task<> abduct = place.Abduct(SceneService<Antagonist>(), SceneService<Player>());
  ASSERT_TRUE(cage.IsInside());
  ASSERT_EQ(SceneService<ContinuousControl>().CurrentContinuous(), static_cast<IContinuous*>(&place));
  engine_->RunFrames(120);
  ASSERT_FALSE(cage.IsDisposed()) << "at rest the bottom hangs clear of the way out";
  // Lean forward, as the input mover hands the axes over each physics step.
  ASSERT_TRUE(engine_->RunUntil(
      [&] {
        // The condition also does the driving: each time it is asked, it leans the cage once more.
        // The check before the push stops the pushing as soon as the cage has broken.
        if (!cage.IsDisposed()) cage.Move(1, 0);
        return cage.IsDisposed();
      },
      900))
      << "the bottom never reached the way out";
  // The cage breaks first and the way out ends later, so the exit is waited for separately.
  ASSERT_TRUE(engine_->RunUntil([&] { return out; }, 600));
  EXPECT_TRUE(Find("Places/Cage/Cage/Broken").ActiveSelf());
  EXPECT_FALSE(Find("Places/Cage/Cage/Normal").ActiveSelf());
  // Makes sure the cage is away from its rest, or the comparison after the next abduction would
  // pass without anything having been put back.
  ASSERT_FALSE(Near(At("Places/Cage/Cage/Bottom"), rest)) << "still swinging";

  // The next cage abduction hangs it whole and still again.
  engine::Task<> again = place.Abduct(SceneService<Antagonist>(), SceneService<Player>());
  EXPECT_FALSE(cage.IsDisposed());
  EXPECT_TRUE(Find("Places/Cage/Cage/Normal").ActiveSelf());
  // Unrotated about its pivot it hangs straight again (the joint gives a few
  // centimetres under the swinging), and it stays still.
  EXPECT_LT(engine::math::Distance(At("Places/Cage/Cage/Bottom"), rest), 0.1f);
  // A cage put back in place but keeping its old speed would pass the check above and then swing
  // away, so place and speed are checked after these frames.
  engine_->RunFrames(30);
  EXPECT_LT(engine::math::Distance(At("Places/Cage/Cage/Bottom"), rest), 0.1f);
  EXPECT_LT(engine::math::Magnitude(Find<engine::Rigidbody>("Places/Cage/Cage").Velocity()), 0.2f);
}

}  // namespace
}  // namespace game
