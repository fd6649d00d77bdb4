// The cage abduction on the farm's content, built in code: the permissions on
// entering, the trigger's guard, the way out and an interruption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/composition/abduction/cage_abduction.h"
#include "game/world/cage.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::HeldAnimation;
using testing_support::SetField;

// A CageAbduction with one trigger, an enter animation and an exit cut-scene, both finished by
// hand, so a test can stop at any stage and read the permissions, the cage and the raised events.
class CageTest : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    if (HasFatalFailure()) return;
    engine::World& world = engine_->GetWorld();
    // In the farm's own scene: the active one may be its additive lighting
    // scene, which goes first at shutdown, with the camera rig parented here.
    engine::GameObject& root =
        world.CreateGameObject("CagePlace", &PlayerService().CameraPoint().gameObject().GetScene());
    // Inactive until all fields and services are set, because the place starts listening to its
    // triggers when it is enabled and needs the list by then.
    root.SetActive(false);
    engine::GameObject& point = world.CreateGameObject("PlayerPoint", nullptr, &root.transform());
    point.transform().SetPosition({2, 0, -8});
    engine::GameObject& target = world.CreateGameObject("CameraTarget", nullptr, &root.transform());
    target.transform().SetPosition({2, 1.5f, -8});
    engine::GameObject& cage = world.CreateGameObject("Cage", nullptr, &root.transform());
    engine::GameObject& normal = world.CreateGameObject("Normal", nullptr, &cage.transform());
    engine::GameObject& broken = world.CreateGameObject("Broken", nullptr, &cage.transform());
    cage_ = &cage.AddComponent<Cage>();
    SetField(*cage_, "_normalCage", engine::Ref<engine::GameObject>(&normal));
    SetField(*cage_, "_brokenCage", engine::Ref<engine::GameObject>(&broken));
    trigger_ = &world.CreateGameObject("Trigger", nullptr, &root.transform()).AddComponent<CageTrigger>();
    enter_ = &world.CreateGameObject("Enter", nullptr, &root.transform()).AddComponent<HeldAnimation>();
    engine::GameObject& exitObject = world.CreateGameObject("Exit", nullptr, &root.transform());
    // The animation and its player share one object. The exit cut-scene stays open until a test
    // calls Finish on the animation, which separates the start of the way out from its end.
    exitAnimation_ = &exitObject.AddComponent<HeldAnimation>();
    exit_ = &exitObject.AddComponent<CutScenePlayer>();
    exit_->Animation = exitAnimation_;
    place_ = &root.AddComponent<CageAbduction>();
    SetField(*place_, "_playerPoint", engine::Ref<engine::Transform>(&point.transform()));
    SetField(*place_, "_cameraTarget", engine::Ref<engine::Transform>(&target.transform()));
    SetField(*place_, "_cage", engine::Ref<Cage>(cage_));
    SetField(*place_, "_enterAnimation", engine::Ref<BaseAnimation>(enter_));
    SetField(*place_, "_exitAnimation", engine::Ref<CutScenePlayer>(exit_));
    SetField(*place_, "_cageTriggers", std::vector<engine::Ref<CageTrigger>>{trigger_});
    SetField(*place_, "_events", testing_support::CountingEvents(events_));
    // The camera and player services are the farm's own, so the tests can follow the real camera
    // target as it changes.
    place_->Construct(SceneService<CameraMotion>(), PlayerService());
    root.SetActive(true);  // its triggers are heard while it is enabled
    // The three outcomes go into one log, so their order shows too. Take returns what was added
    // since the last call and empties the log, which is why each stage compares only its own
    // entries.
    place_->OnEnter().Subscribe([this] { log_events.Add("enter"); });
    place_->OnExit().Subscribe([this] { log_events.Add("exit"); });
    place_->OnInterrupted().Subscribe([this] { log_events.Add("interrupted"); });
  }
  // The nine values of the cage's permission record.
  std::string Permissions() {
    const ContiniousPermissions& p = place_->Permessions();
    // The six flags print as digits in the order watch, antagonist enabled, sound changing,
    // interact, move camera, show cursor. For example 010010 means the antagonist is enabled and
    // the camera can be moved, with the rest off. One string compares all nine values at once and
    // shows them all on a failure.
    return engine::Format("return {0}, action {1}, move {2}, flags {3}{4}{5}{6}{7}{8}", p.CanReturn(), p.CanAction(),
                          p.CanMove(), int(p.CanAntagonistWatch), int(p.IsAntagonistEnabled), int(p.IsSoundChanging),
                          int(p.CanInteract), int(p.CanMoveCamera), int(p.ShowCursor));
  }

  Cage* cage_ = nullptr;
  CageTrigger* trigger_ = nullptr;
  HeldAnimation* enter_ = nullptr;
  HeldAnimation* exitAnimation_ = nullptr;
  CutScenePlayer* exit_ = nullptr;
  CageAbduction* place_ = nullptr;
  int events_ = 0;
  testing_support::EventLog log_events;
};

TEST_F(CageTest, TheWayInTheTriggerGuardAndTheWayOut) {
  // Before any abduction only the antagonist-enabled flag is on.
  EXPECT_EQ(Permissions(), "return False, action False, move False, flags 010000");
  trigger_->OnCageEnter.Raise();  // not inside yet: nothing
  EXPECT_EQ(exitAnimation_->plays, 0);

  // The following checks run without a frame: everything up to the enter animation happens inside
  // the call.
  engine::Task<> abduct = place_->Abduct(Facade(), PlayerService());
  EXPECT_EQ(log_events.Take(), "enter");
  // Entering changes two values, movement and the camera flag, so the player can walk and look
  // around the cage but cannot return or act.
  EXPECT_EQ(Permissions(), "return False, action False, move True, flags 010010");
  EXPECT_TRUE(place_->IsEnter());
  EXPECT_TRUE(cage_->IsInside());
  EXPECT_TRUE(cage_->IsShown());
  EXPECT_TRUE(enter_->Running());
  // The camera follows the cage's own target during the stay. It goes back to the player's camera
  // point only after the exit cut-scene.
  EXPECT_EQ(SceneService<CameraMotion>().CameraTarget(), place_->gameObject().transform().Find("CameraTarget"));
  enter_->Finish();
  EXPECT_TRUE(abduct.IsCompleted());  // the place's sequence ends with the player inside
  EXPECT_EQ(events_, 1);

  // The same raise that did nothing before now starts the way out. Movement and camera are locked
  // again, the cage is disposed and the exit cut-scene starts.
  trigger_->OnCageEnter.Raise();
  EXPECT_EQ(Permissions(), "return False, action False, move False, flags 010000");
  EXPECT_TRUE(cage_->IsDisposed());
  EXPECT_EQ(exitAnimation_->plays, 1);
  // The exit is announced when its cut-scene finishes, not when the trigger fires, so nothing is
  // logged yet.
  EXPECT_EQ(log_events.Take(), "");
  // The player is still counted as inside while the cut-scene plays, so this shows that a repeated
  // trigger does not start the exit twice.
  trigger_->OnCageEnter.Raise();  // spent: nothing
  EXPECT_EQ(exitAnimation_->plays, 1);
  exitAnimation_->Finish();
  EXPECT_EQ(log_events.Take(), "exit");
  EXPECT_FALSE(cage_->IsShown());
  EXPECT_FALSE(place_->IsEnter());
  EXPECT_EQ(SceneService<CameraMotion>().CameraTarget(), &PlayerService().CameraPoint());
}

TEST_F(CageTest, AnInterruptEndsItAtOnceAndANewAbductionMakesTheCageAvailableAgain) {
  engine::Task<> abduct = place_->Abduct(Facade(), PlayerService());
  EXPECT_EQ(log_events.Take(), "enter");
  // The enter animation is still running at this point. The interruption disposes and hides the
  // cage without a frame and raises its own event in place of the exit one.
  place_->Interrupt();
  EXPECT_EQ(log_events.Take(), "interrupted");
  EXPECT_FALSE(place_->IsEnter());
  EXPECT_TRUE(cage_->IsDisposed());
  EXPECT_FALSE(cage_->IsShown());
  EXPECT_EQ(enter_->skips, 1);  // its token cancelled
  // The place is no longer entered, so the trigger is ignored just as it was before the first
  // abduction.
  trigger_->OnCageEnter.Raise();
  EXPECT_EQ(exitAnimation_->plays, 0);
  // The next cage abduction puts it back.
  engine::Task<> again = place_->Abduct(Facade(), PlayerService());
  EXPECT_FALSE(cage_->IsDisposed());
  EXPECT_TRUE(cage_->IsShown());
  EXPECT_TRUE(cage_->IsInside());
  // Without this the second abduction would still be waiting on its enter animation when the test
  // ends.
  enter_->Finish();
}

}  // namespace
}  // namespace game
