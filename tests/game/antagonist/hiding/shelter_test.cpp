// The farm's barrel and peephole: entering, leaving and interrupting a hiding
// place and a look-through point, the lid swap of the barrel catch, and what the
// antagonist does about a player hidden in the barrel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task_completion_source.h"
#include "engine/input/input_source.h"
#include "engine/render/renderer.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/hiding/shelter.h"
#include "game/base/settings/difficulty_data.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/continuous/view_interaction.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

namespace math = engine::math;
using engine::Vector3;

// The catch's side of the barrel catch: it holds until told, or until its token
// is cancelled, and keeps what it was given.
class HeldBarrelCatch : public IBarrelCatch {
public:
  // Keeps the addresses of the four transforms for the test to compare, then waits. Each call
  // makes a new source, which either Finish or the token can complete.
  engine::Task<> PrepareBarrelCatch(engine::Transform& cap, engine::Transform& grabPoint,
                                    engine::Transform& cameraPoint, engine::Transform& nullPoint,
                                    engine::CancellationToken token) override {
    this->cap = &cap;
    grab = &grabPoint;
    camera = &cameraPoint;
    null = &nullPoint;
    auto run = std::make_shared<engine::TaskCompletionSource<>>();
    _run = run;
    // A cancel completes the wait in the normal way and throws nothing, so the shelter can't learn
    // of it from this await and has to look at the token itself. The registration lives in the
    // coroutine's frame, as long as the wait does.
    engine::CancellationTokenRegistration link = token.Register([run] { run->TrySetResult(); });
    co_await run->GetTask();
  }
  void Finish() {
    // _run is null until PrepareBarrelCatch has been called, so Finish does nothing for a catch
    // that never got that far.
    if (_run) _run->TrySetResult();
  }

  engine::Transform *cap = nullptr, *grab = nullptr, *camera = nullptr, *null = nullptr;

private:
  std::shared_ptr<engine::TaskCompletionSource<>> _run;
};

class Hiding : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    source_ = std::make_unique<engine::input::InputSource>();
  }
  void TearDown() override {
    source_.reset();
    FarmAntagonist::TearDown();
  }

  engine::GameObject& Object(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    // Throws with the path, so a wrong name in a test shows as itself and not as a null pointer in
    // the helpers below.
    if (!go) throw std::runtime_error(std::string("no object ") + path);
    return *go;
  }
  bool Active(const char* path) { return Object(path).ActiveInHierarchy(); }
  engine::Transform& Point(const char* path) { return Object(path).transform(); }
  Shelter& Barrel() { return *Object("Hiding/Barrel").GetComponent<Shelter>(); }
  ViewInteraction& Peephole() { return *Object("Hiding/Peephole").GetComponent<ViewInteraction>(); }
  HidePlayer& Hide() { return SceneService<HidePlayer>(); }
  // The look pivot, the camera's mount's parent (it leaves the rig's root).
  engine::Transform& Pivot() { return *SceneService<CameraMotion>().Camera().transform().Parent()->Parent(); }
  // Where the pivot hangs when the player is neither hidden nor looking through the peephole. The
  // tests read Pivot().Parent() to learn which point carries the view.
  engine::Transform& CameraPoint() { return PlayerService().CameraPoint(); }
  // Gives the press a frame of its own and the release another, so a tap moves the game on by two
  // frames.
  void Tap(const char* action) {
    source_->Press(action);
    engine_->RunFrames(1);
    source_->Release(action);
    engine_->RunFrames(1);
  }
  void Look(float horizontal, int frames) {
    // The axis is zeroed after the given frames, so frames run later don't turn the view further.
    source_->SetValue("LookHorizontal", horizontal);
    engine_->RunFrames(frames);
    source_->SetValue("LookHorizontal", 0);
  }
  bool RunUntilActive(const char* path, int frames) {
    return engine_->RunUntil([&] { return Active(path); }, frames);
  }
  // Hidden in the barrel with the inside view arrived.
  void HideInBarrel() {
    // A failed ASSERT leaves just this helper, and the calling test goes on. Interact hides the
    // player at once; the marker has to be waited for, since it shows when the inside view has
    // arrived.
    PlacePlayer({0, 0, -3});
    Barrel().Interact(PlayerService());
    ASSERT_TRUE(RunUntilActive("Hiding/Markers/Hidden", 120));
  }
  void Difficulty(const engine::Json& fields) {
    // A reference to the content's asset and not a local copy: the given fields are written over
    // it in place, for the game code that reads the same asset.
    auto& difficulty = engine_->Content().LoadAsset<DifficultySettings>("Settings/Difficulty/Low");
    engine::ContentContext context{engine_->Content(), "test", "Low", nullptr};
    engine::ContentReader reader(context, fields);
    difficulty.Fields(reader);
  }

  std::unique_ptr<engine::input::InputSource> source_;
};

TEST_F(Hiding, TheBarrelHidesThePlayerBackWaitsForTheViewAndLeavingFacesWhereTheViewLooked) {
  Shelter& barrel = Barrel();
  PlacePlayer({0, 0, -3});
  // Hiding takes effect inside Interact: the hiding record, the icon, the player's place and the
  // pivot's parent are all checked before a frame has run.
  barrel.Interact(PlayerService());
  EXPECT_TRUE(Hide().IsHid());
  EXPECT_EQ(Hide().CurrentShelter(), &barrel);
  EXPECT_FALSE(Active("Hiding/Barrel/Icon"));
  // In front of the barrel, turned from the barrel's own place (not its catch
  // start point, which lies beside it).
  EXPECT_LT(math::Distance(PlayerService().Position(), {0, 0, -4}), 1e-3f);
  EXPECT_LT(math::Distance(math::Forward(PlayerService().Rotation()), {0, 0, 1}), 1e-3f);
  EXPECT_EQ(Pivot().Parent(), &Point("Hiding/Barrel/StartAnimation"));

  // Back during the come-in (0.4 s) reaches nothing.
  engine_->RunFrames(4);
  // At 60 frames a second the come-in lasts 24 frames; the 4 above and the tap's 2 make 6, well
  // inside it.
  Tap("Back");
  EXPECT_FALSE(barrel.Permessions().CanReturn());
  ASSERT_TRUE(RunUntilActive("Hiding/Markers/Hidden", 120));
  EXPECT_TRUE(Hide().IsHid());
  EXPECT_FALSE(barrel.IsAvailable());
  EXPECT_TRUE(barrel.Permessions().CanReturn());
  EXPECT_TRUE(barrel.Permessions().CanMoveCamera);
  engine::Transform& viewPoint = Point("Hiding/Barrel/ViewPoint");
  EXPECT_EQ(Pivot().Parent(), &viewPoint);

  // The look turns the inside view; leaving gives the player that rotation.
  Look(20, 6);
  // Copied by value, so the checks after leaving don't depend on what viewPoint does later. The
  // check for more than 5 degrees makes sure that the look did something; without it those checks
  // could pass for a view that never turned.
  const engine::Quaternion looked = viewPoint.Rotation();
  EXPECT_GT(math::Angle(looked, math::Identity()), 5);
  Tap("Back");
  EXPECT_LT(math::Angle(CameraPoint().Rotation(), looked), 0.5f);
  EXPECT_FALSE(barrel.Permessions().CanReturn());
  EXPECT_TRUE(Active("Hiding/Barrel/Icon"));
  ASSERT_TRUE(RunUntilActive("Hiding/Markers/Left", 120));
  EXPECT_FALSE(Hide().IsHid());
  EXPECT_TRUE(barrel.IsAvailable());
  EXPECT_FALSE(Active("Hiding/Markers/Hidden"));
  EXPECT_EQ(Pivot().Parent(), &CameraPoint());
  EXPECT_LT(math::Angle(CameraPoint().Rotation(), looked), 0.5f);
}

TEST_F(Hiding, AnInterruptDuringTheComeInStopsBeforeTheInsideViewAndKeepsThePlayerHidden) {
  Shelter& barrel = Barrel();
  int interrupts = 0;
  barrel.OnInterrupted().Subscribe([&] { ++interrupts; });
  PlacePlayer({0, 0, -3});
  barrel.Interact(PlayerService());
  engine_->RunFrames(5);
  // Comes 5 frames, about 0.08 s, into the 0.4 s come-in. The barrel is available again at once,
  // yet the player still counts as hidden: an interrupt is not a leave.
  barrel.Interrupt();
  EXPECT_EQ(interrupts, 1);
  EXPECT_TRUE(barrel.IsAvailable());
  EXPECT_TRUE(Active("Hiding/Barrel/Icon"));
  // 1.5 s, far more than the rest of the come-in: a sequence that had not stopped would have shown
  // the Hidden marker by now.
  engine_->RunFrames(90);
  EXPECT_TRUE(Hide().IsHid());
  EXPECT_FALSE(Active("Hiding/Markers/Hidden"));
  EXPECT_FALSE(barrel.Permessions().CanReturn());
  EXPECT_NE(Pivot().Parent(), &Point("Hiding/Barrel/ViewPoint"));
}

TEST_F(Hiding, AShelterInterruptLeavesItsViewAsItIsALookThroughInterruptResetsIt) {
  // The barrel: the view stays where the look turned it.
  HideInBarrel();
  engine::Transform& inside = Point("Hiding/Barrel/ViewPoint");
  Look(20, 6);
  const engine::Quaternion turned = inside.LocalRotation();
  Barrel().Interrupt();
  EXPECT_LT(math::Angle(inside.LocalRotation(), turned), 0.01f);
  // Shows that the turn was real; with no turn, a view that was kept and one that was reset would
  // look the same.
  EXPECT_GT(math::Angle(inside.LocalRotation(), math::Identity()), 5);
  EXPECT_TRUE(Hide().IsHid()) << "an interrupted shelter keeps the player hidden";

  // The peephole, looking through, turned, then interrupted: back to the view's
  // defaults.
  ViewInteraction& peephole = Peephole();
  engine::Transform& through = Point("Hiding/Peephole/ViewPoint");
  const engine::Quaternion start = through.LocalRotation();
  PlacePlayer({-2, 0, -4.5});
  peephole.Interact(PlayerService());
  ASSERT_TRUE(RunUntilActive("Hiding/Markers/Peeking", 120));
  EXPECT_EQ(Pivot().Parent(), &through);
  Look(20, 6);
  EXPECT_GT(math::Angle(through.LocalRotation(), start), 5);
  peephole.Interrupt();
  EXPECT_LT(math::Angle(through.LocalRotation(), start), 0.01f);
}

TEST_F(Hiding, ALookThroughPointInterruptedDuringItsWalkNeverMovesIntoItsView) {
  ViewInteraction& peephole = Peephole();
  PlacePlayer({-2, 0, -4.5});
  peephole.Interact(PlayerService());
  EXPECT_FALSE(peephole.IsAvailable());
  engine_->RunFrames(5);
  // The interrupt comes 5 frames into the walk. It frees the point at once and prevents the move
  // into the view, but it doesn't undo the walk: the pivot ends on Eye, not on ViewPoint.
  peephole.Interrupt();
  EXPECT_TRUE(peephole.IsAvailable());
  engine_->RunFrames(60);
  EXPECT_FALSE(Active("Hiding/Markers/Peeking"));
  EXPECT_FALSE(peephole.Permessions().CanReturn());
  EXPECT_EQ(Pivot().Parent(), &Point("Hiding/Peephole/Eye")) << "the walk itself ran on";
}

TEST_F(Hiding, LeavingTheLookThroughPointFacesWhereItLooked) {
  ViewInteraction& peephole = Peephole();
  PlacePlayer({-2, 0, -4.5});
  peephole.Interact(PlayerService());
  // Walked to its stand, facing the wall.
  EXPECT_LT(math::Distance(PlayerService().Position(), Point("Hiding/Peephole/Stand").Position()), 1e-3f);
  EXPECT_LT(math::Distance(math::Forward(PlayerService().Rotation()), {-1, 0, 0}), 1e-3f);
  ASSERT_TRUE(RunUntilActive("Hiding/Markers/Peeking", 120));
  Look(-20, 6);
  const engine::Quaternion looked = Point("Hiding/Peephole/ViewPoint").Rotation();
  Tap("Back");
  EXPECT_LT(math::Angle(CameraPoint().Rotation(), looked), 0.5f);
  ASSERT_TRUE(engine_->RunUntil([&] { return !Active("Hiding/Markers/Peeking") && peephole.IsAvailable(); }, 120));
  // The marker is off and the point is free by now; 40 more frames leave time for the camera to
  // return to the player's own point and for the lock to be lifted.
  engine_->RunFrames(40);
  EXPECT_EQ(Pivot().Parent(), &CameraPoint());
  EXPECT_FALSE(PlayerService().Locked());
}

TEST_F(Hiding, TheCatchSwapsTheLidForTheLooseOneAndBackOnlyWhenUncancelled) {
  Shelter& barrel = Barrel();
  auto& lid = *Object("Hiding/Barrel/Lid").GetComponent<engine::Renderer>();
  engine::GameObject& loose = Object("Hiding/Barrel/LooseLid");
  struct Case {
    const char* name;
    bool cancelledBefore, cancelMidway;
    bool swappedDuring, swappedAfter;
  };
  // An uncancelled run swaps the lids and swaps them back. A cancel midway leaves the swap in
  // place, and a token cancelled beforehand prevents it altogether.
  for (const Case& c : {Case{"played to its end", false, false, true, false},
                        Case{"cancelled midway", false, true, true, true},
                        Case{"cancelled before", true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    // The run cancelled midway leaves the lids swapped, so each case starts by putting them back.
    lid.SetEnabled(true);
    loose.SetActive(false);
    HeldBarrelCatch manager;
    engine::CancellationTokenSource source;
    if (c.cancelledBefore) source.Cancel();
    // The part runs up to its first wait inside this call, so the swap is checked without a frame.
    // Cancel or Finish then resumes it just as directly, and IsCompleted holds right after.
    engine::Task<> part = barrel.PlayCatchAnimation(manager, source.Token());
    EXPECT_EQ(!lid.Enabled() && loose.ActiveSelf(), c.swappedDuring);
    if (!c.cancelledBefore) {
      EXPECT_EQ(manager.cap, &loose.transform());
      EXPECT_EQ(manager.grab, &Point("Hiding/Barrel/GrabPoint"));
      EXPECT_EQ(manager.camera, &Point("Hiding/Barrel/ViewPoint"));
      EXPECT_EQ(manager.null, &Point("Hiding/Barrel/Inside"));
    }
    if (c.cancelMidway)
      source.Cancel();
    else
      manager.Finish();
    EXPECT_TRUE(part.IsCompleted());
    EXPECT_EQ(!lid.Enabled() && loose.ActiveSelf(), c.swappedAfter);
  }
}

TEST_F(Hiding, AHiddenPlayerInTheCatchAreaIsNotCaughtUntilLeaving) {
  HideInBarrel();
  PlaceAntagonist({0, 0, -3}, {0, 0, -1});
  Machine().MoveToState(EnemyState::LookAround);
  engine_->RunFrames(30);
  // Makes sure the player is within reach for a catch, so that what holds the antagonist back is
  // the hiding. The catch that follows once the player leaves confirms it.
  EXPECT_TRUE(Body().IsPlayerInCatchArea());
  EXPECT_NE(State(), EnemyState::CatchPlayer);
  EXPECT_NE(State(), EnemyState::Chase);
  Tap("Back");
  EXPECT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::CatchPlayer; }, 120));
}

TEST_F(Hiding, HidingInViewSendsTheAntagonistToTheBarrelWhichPullsThePlayerOut) {
  Difficulty({{"_sawChanceDistanceAfter", 50}, {"_getFromShelterChance", 100}});
  PlacePlayer({0, 0, -3});
  // 9 m from the player and facing it, so the chase begins by sight before the player hides.
  PlaceAntagonist({0, 0, 6}, {0, 0, -1});
  Machine().MoveToState(EnemyState::LookAround);
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::Chase; }, 120));
  ASSERT_TRUE(Eyes().IsPlayerVisible());
  Barrel().Interact(PlayerService());
  // No frame has run since Interact: the interest, the state and the record that the player was
  // seen all change within that call.
  EXPECT_EQ(PatrolService().Interest(), static_cast<IPointOfInterest*>(&Barrel()));
  EXPECT_EQ(State(), EnemyState::MoveToPoint) << "a chase that saw the player hide goes to the hiding place";
  EXPECT_TRUE(SceneService<GameState>().CanSeePlayer()) << "seen while hiding";
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::CatchPlayer; }, 900));
  EXPECT_LT(math::Distance(Body().Position(), Barrel().Position()), 0.5f);

  // The catch of a hidden player plays the barrel's part: the loose lid while it
  // runs, the lid again once it has ended.
  bool ended = false;
  // Subscribed when the catch has already begun, which is soon enough, since its end step comes
  // after the shelter's part.
  SceneService<CatchPlayer>().OnCatchAnimationEnd().Subscribe([&] { ended = true; });
  auto& lid = *Object("Hiding/Barrel/Lid").GetComponent<engine::Renderer>();
  EXPECT_TRUE(engine_->RunUntil([&] { return Active("Hiding/Barrel/LooseLid"); }, 120));
  EXPECT_FALSE(lid.Enabled());
  ASSERT_TRUE(engine_->RunUntil([&] { return ended; }, 1200));
  EXPECT_TRUE(lid.Enabled());
  EXPECT_FALSE(Active("Hiding/Barrel/LooseLid"));
}

TEST_F(Hiding, HidingUnseenLeavesTheAntagonistAlone) {
  // The same settings as in the test of hiding in view, so the different outcome comes from the
  // antagonist not seeing the player hide.
  Difficulty({{"_sawChanceDistanceAfter", 50}, {"_getFromShelterChance", 100}});
  PlaceAntagonist({0, 0, 15}, {0, 0, 1});  // looking away
  Machine().MoveToState(EnemyState::LookAround);
  HideInBarrel();
  EXPECT_FALSE(SceneService<GameState>().CanSeePlayer());
  EXPECT_NE(PatrolService().Interest(), static_cast<IPointOfInterest*>(&Barrel()));
  // Five seconds of play, so that a late reaction would show too.
  engine_->RunFrames(300);
  EXPECT_NE(State(), EnemyState::CatchPlayer);
  EXPECT_NE(State(), EnemyState::Chase);
}

}  // namespace
}  // namespace game
