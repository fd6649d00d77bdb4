// The trap on the farm's antagonist: when it closes and when it does not, what a
// close does (the cut-scene, the antagonist sent to the player, a hidden player
// hidden again), and the doors opening again once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/hiding/shelter.h"
#include "game/composition/mechanisms/trap.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/continuous/hide_player.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using engine::Vector3;
using testing_support::HeldAnimation;
using testing_support::SetField;

// Puts a hand-wired trap beside the farm's antagonist and player. A test places the two, builds
// the trap with MakeTrap, raises the volumes' events itself, and reads the outcome from the trap,
// the log, the held animation and the continuous control.
class TrapTest : public FarmAntagonist {
protected:
  engine::GameObject& Part(engine::GameObject& parent, const char* name, const Vector3& local = {0, 0, 0}) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name, nullptr, &parent.transform());
    go.transform().SetLocalPosition(local);
    return go;
  }
  // A trap whose doors stand open (their built pose) and whose cut-scene runs until told.
  Trap& MakeTrap(float minDistance, bool restoredUsed = false) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Trap");
    // The object stays inactive while its parts are added and their fields filled, and is
    // activated after Initialize, so the trap is switched on fully wired.
    go.SetActive(false);
    in_ = &Part(go, "In").AddComponent<PlayerTrigger>();
    out_ = &Part(go, "Out").AddComponent<PlayerTrigger>();
    enter_ = &Part(go, "Enter").AddComponent<AntagonistTrigger>();
    exit_ = &Part(go, "Exit").AddComponent<AntagonistTrigger>();
    auto door = [&](const char* name) {
      Opening& o = Part(go, name).AddComponent<Opening>();
      // Each leaf is its own target, so opening turns the object that LeavesOpen and CloseLeaves
      // look at.
      SetField(o, "_target", engine::Ref<engine::Transform>(&o.transform()));
      SetField(o, "_defaultDuration", 0.2f);
      return &o;
    };
    left_ = door("Left");
    right_ = door("Right");
    engine::GameObject& cut = Part(go, "CutScene");
    animation_ = &Part(cut, "Animation").AddComponent<HeldAnimation>();
    cutScene_ = &cut.AddComponent<CutScenePlayer>();
    cutScene_->Animation = animation_;
    // As the scene's binding as a modal interaction would.
    cutScene_->OnEnter().Subscribe([this] { Control().EnterContinious(*cutScene_); });
    // Without this counterpart the cut-scene would stay the current interaction after its end, and
    // the checks made after Finish would fail.
    cutScene_->OnExit().Subscribe([this] { Control().ExitContinious(*cutScene_); });
    point_ = &Part(go, "AntagonistStart");
    doors_ = &go.AddComponent<CloseTrap>();
    SetField(*doors_, "_leftDoor", engine::Ref<Opening>(left_));
    SetField(*doors_, "_rightDoor", engine::Ref<Opening>(right_));
    SetField(*doors_, "_cutScene", engine::Ref<CutScenePlayer>(cutScene_));
    SetField(*doors_, "_antagonistStartPosition", engine::Ref<engine::Transform>(&point_->transform()));
    SetField(*doors_, "_minDistance", minDistance);
    // The doors get the same control that the two cut-scene handlers above use, so both sides see
    // one current interaction.
    doors_->Construct(Facade(), PlayerService(), SceneService<HidePlayer>(), Control());
    Trap& trap = go.AddComponent<Trap>();
    SetField(trap, "_inTriggers", std::vector<engine::Ref<PlayerTrigger>>{in_});
    SetField(trap, "_outTriggers", std::vector<engine::Ref<PlayerTrigger>>{out_});
    SetField(trap, "_antagonistEnter", engine::Ref<AntagonistTrigger>(enter_));
    SetField(trap, "_antagonistExit", engine::Ref<AntagonistTrigger>(exit_));
    SetField(trap, "_closeTrap", engine::Ref<CloseTrap>(doors_));
    // The used-up state has to be in place before Initialize, so that the trap starts with it
    // instead of changing to it later.
    if (restoredUsed) trap.MoveToState(DisposableState::Disposed);
    trap.Initialize();
    go.SetActive(true);
    return trap;
  }
  ContinuousControl& Control() { return SceneService<ContinuousControl>(); }
  // Raises the volume's event directly with the player's body, so a test decides which volume was
  // entered whatever the player's position is.
  void PlayerEnters(PlayerTrigger& volume) { volume.OnPlayerEnter.Raise(volume, PlayerService().Body()); }
  void AntagonistEnters(AntagonistTrigger& volume) { volume.OnAntagonistEnter.Raise(volume, Body()); }
  // The cut-scene's closing of the doors, which the headless engine does not animate.
  void CloseLeaves() {
    left_->transform().SetLocalRotation(engine::math::Euler(0, 90, 0));
    right_->transform().SetLocalRotation(engine::math::Euler(0, -90, 0));
  }
  // Open means that both leaves are within 0.05 of the unrotated pose. One shut leaf is enough for
  // false.
  bool LeavesOpen() const {
    return engine::math::Angle(left_->transform().LocalRotation(), engine::math::Identity()) < 0.05f &&
           engine::math::Angle(right_->transform().LocalRotation(), engine::math::Identity()) < 0.05f;
  }

  // Raw pointers to objects that live in the world. MakeTrap overwrites them, so they refer to the
  // trap built last.
  PlayerTrigger *in_ = nullptr, *out_ = nullptr;
  AntagonistTrigger *enter_ = nullptr, *exit_ = nullptr;
  Opening *left_ = nullptr, *right_ = nullptr;
  HeldAnimation* animation_ = nullptr;
  CutScenePlayer* cutScene_ = nullptr;
  engine::GameObject* point_ = nullptr;
  CloseTrap* doors_ = nullptr;
};

// Each row breaks one condition and leaves the others met, so a refusal can be traced to that
// condition.
TEST_F(TrapTest, TheTrapStaysArmedWhenItMayNotClose) {
  struct Case {
    std::string name;
    float minDistance;
    bool chase, playerLeft, restoredUsed;
  };
  const Case cases[] = {
      {"chasing", 3, true, false, false},
      {"too close", 30, false, false, false},
      {"player marked outside", 3, false, true, false},
      {"restored used up", 3, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two stand about 7.3 apart (2 across, 7 along). That clears the minimum of 3 in three of
    // the rows and falls short of the 30 in the "too close" row.
    PlaceAntagonist({0, 0, 10});
    PlacePlayer({2, 0, 3});
    if (c.chase) {
      Machine().MoveToState(EnemyState::Chase);
      ASSERT_EQ(Facade().EnemyState(), EnemyState::Chase);
    }
    // Cleared for each row, so the log checks below cannot see entries left by an earlier one.
    log_->Clear();
    Trap& trap = MakeTrap(c.minDistance, c.restoredUsed);
    PlayerEnters(*in_);
    if (c.playerLeft) PlayerEnters(*out_);
    AntagonistEnters(*enter_);
    EXPECT_FALSE(trap.TrapClosed());
    // A refusal does not use the trap up; the restored row is disposed from the start.
    EXPECT_EQ(trap.IsDisposed(), c.restoredUsed);
    EXPECT_EQ(animation_->plays, 0);
    EXPECT_FALSE(log_->Contains("CloseTrap"));
    AntagonistEnters(*exit_);
    EXPECT_FALSE(log_->Contains("OpenTrap"));
    // The old trap is switched off and the antagonist taken out of Chase. Otherwise the first
    // row's chase would block the second row, which is meant to fail on distance.
    trap.gameObject().SetActive(false);
    Machine().MoveToState(EnemyState::LookAround);
  }
}

// The distance of 12, from z 10 to z -2, clears the minimum of 5, and the player is marked inside
// before the antagonist enters.
TEST_F(TrapTest, AValidClosePlaysTheCutSceneAndSendsTheAntagonistToThePlayer) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, -2});
  Trap& trap = MakeTrap(5);
  PlayerEnters(*in_);
  AntagonistEnters(*enter_);
  EXPECT_TRUE(trap.IsDisposed());
  EXPECT_TRUE(trap.TrapClosed());
  EXPECT_TRUE(log_->Contains("CloseTrap"));
  EXPECT_TRUE(animation_->Running());
  EXPECT_EQ(Control().CurrentContinuous(), static_cast<IContinuous*>(cutScene_));
  EXPECT_LT(engine::math::Distance(point_->transform().Position(), PlayerService().Position()), 1e-3f);
  // The close moved the start point onto the player, and the agent is now heading for that spot.
  // Height is left out of the comparison, with 0.3 of slack on the ground.
  const Vector3 destination = Body().Movement()->Agent()->Destination();
  EXPECT_LT(engine::math::Distance({destination.x, 0, destination.z}, {0, 0, -2}), 0.3f);
  // A used-up trap does not close again, and the player's marks are frozen.
  AntagonistEnters(*enter_);
  PlayerEnters(*out_);
  EXPECT_TRUE(trap.PlayerInsideTrap());
  EXPECT_EQ(animation_->plays, 1);
  animation_->Finish();
  EXPECT_EQ(Control().CurrentContinuous(), nullptr);  // nobody hid: nothing to enter again
}

// The shelter hands the control to the cut-scene and gets it back afterwards, while the player
// counts as hid throughout.
TEST_F(TrapTest, AHiddenPlayerIsHiddenInTheSameShelterAfterTheCutScene) {
  auto* barrel = engine_->GetWorld().FindObject("Hiding/Barrel")->GetComponent<Shelter>();
  ASSERT_NE(barrel, nullptr);
  PlacePlayer({0, 0, -3});
  PlaceAntagonist({0, 0, 15});
  barrel->Interact(PlayerService());
  ASSERT_TRUE(SceneService<HidePlayer>().IsHid());
  engine_->RunFrames(60);
  // The cast goes through IShelter to IContinuous so that the pointer comparisons below use that
  // base; another base of the same object could have another address.
  IContinuous* shelter = static_cast<IShelter*>(barrel);
  ASSERT_EQ(Control().CurrentContinuous(), shelter);
  // Chase would keep the trap from closing, so the state is set again after the frames in which
  // the antagonist was free to change it.
  Machine().MoveToState(EnemyState::LookAround);
  Trap& trap = MakeTrap(2);
  PlayerEnters(*in_);
  AntagonistEnters(*enter_);
  ASSERT_TRUE(trap.TrapClosed());
  EXPECT_EQ(Control().CurrentContinuous(), static_cast<IContinuous*>(cutScene_));
  EXPECT_TRUE(SceneService<HidePlayer>().IsHid());
  animation_->Finish();
  EXPECT_EQ(Control().CurrentContinuous(), shelter);
  EXPECT_EQ(SceneService<HidePlayer>().CurrentShelter(), static_cast<IShelter*>(barrel));
}

// Finishing the cut-scene normally returns a hidden player to the shelter. Here another
// interaction has taken the control first, and the shelter must not take it back.
TEST_F(TrapTest, AnInteractionThatTookOverFromTheCutSceneKeepsThePlayer) {
  auto* barrel = engine_->GetWorld().FindObject("Hiding/Barrel")->GetComponent<Shelter>();
  PlacePlayer({0, 0, -3});
  PlaceAntagonist({0, 0, 15});
  barrel->Interact(PlayerService());
  engine_->RunFrames(60);
  Machine().MoveToState(EnemyState::LookAround);
  Trap& trap = MakeTrap(2);
  PlayerEnters(*in_);
  AntagonistEnters(*enter_);
  ASSERT_TRUE(trap.TrapClosed());
  int shelterStarts = 0;
  // Subscribed after the player first hid and the trap closed, so the count covers only later
  // starts. The cast yields null for anything that is not a shelter.
  Control().OnContiniousStart.Subscribe([&](IPermissive& p) { shelterStarts += dynamic_cast<IShelter*>(&p) != nullptr; });
  player_test::FakeContinuous other;
  Control().EnterContinious(other);  // interrupts the cut-scene
  EXPECT_EQ(Control().CurrentContinuous(), static_cast<IContinuous*>(&other));
  // Gives a late return to the shelter time to show itself before the checks.
  engine_->RunFrames(2);
  EXPECT_FALSE(animation_->Running());
  EXPECT_EQ(Control().CurrentContinuous(), static_cast<IContinuous*>(&other));
  EXPECT_EQ(other.interrupts, 0);
  EXPECT_EQ(shelterStarts, 0) << "the shelter is not entered again";
  // The fake is a local object, so it leaves the control before it goes out of scope.
  other.exit.Raise();
  Control().ExitContinious(other);
}

TEST_F(TrapTest, TheExitVolumeOpensTheDoorsOnceAfterAClose) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, -2});
  Trap& trap = MakeTrap(5);
  // Before any close the exit volume does nothing.
  AntagonistEnters(*exit_);
  EXPECT_FALSE(log_->Contains("OpenTrap"));
  PlayerEnters(*in_);
  AntagonistEnters(*enter_);
  animation_->Finish();
  // Turns the leaves by 90 so that the opening has something to undo; without this LeavesOpen
  // would hold even if the doors never moved.
  CloseLeaves();
  AntagonistEnters(*exit_);
  EXPECT_FALSE(trap.TrapClosed());
  EXPECT_EQ(LogCount("OpenTrap"), 1);
  engine_->RunFrames(20);
  EXPECT_TRUE(LeavesOpen());
  // The leaves are shut by hand once more. They stay shut and the log count stays at 1, which
  // shows that the second exit did nothing.
  CloseLeaves();
  AntagonistEnters(*exit_);
  engine_->RunFrames(20);
  EXPECT_EQ(LogCount("OpenTrap"), 1);
  EXPECT_FALSE(LeavesOpen());
}

}  // namespace
}  // namespace game
