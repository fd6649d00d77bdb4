// The wall hole under the interaction control, over a wheeled car on a floor:
// what a use starts by what the hands hold and whether the ride is used up, a
// restored ride, a ride from its start through a stuck car to the arrival, back
// during a ride, a catch during either kind, and a hole without its view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/player/continuous/continuous_control.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/interactions/wall_hole.h"
#include "game/world/item_kinds.h"
#include "game/world/targets/toy_car.h"
#include "tests/game/world/cars/cars_fixture.h"
#include "tests/game/world/item_use_fixture.h"
#include "tests/support/game/modal_fixture.h"
#include "tests/support/game/test_doubles.h"

namespace game::world_test {
namespace {

using engine::LogLevel;
using engine::Vector3;
using testing_support::EventLog;
using testing_support::HeldAnimation;
namespace math = engine::math;

// Hands the input's axes to the current interaction each physics step, as the
// input mover does.
class ControlStep : public engine::Component {
public:
  std::function<void()> step;

protected:
  void FixedUpdate() override {
    if (step) step();
  }
};

class WallHoleTest : public ItemUseFixture {
protected:
  WallHoleTest() {
    Floor();
    MakeRig({}, false);
    engine::World& world = engine_->GetWorld();

    cars_test::ChassisParts chassis = cars_test::MakeChassis(world, scene_, kCarStart);
    chassis.body->SetIsKinematic(true);  // as the ride car stands before a ride
    car_ = &cars_test::AddCarController(chassis);
    Wake(*chassis.car);

    engine::GameObject& toyCar = Sleeping("ToyCar", {0, 0, 6});
    toyCar.AddComponent<ToyCar>();
    engine::GameObject& rideRoot = Sleeping("Ride");
    ride_ = &rideRoot.AddComponent<ControlledToyCar>();
    presentation_ = &Child(rideRoot, "Presentation").AddComponent<HeldAnimation>();
    end_ = &Child(rideRoot, "End").AddComponent<HeldAnimation>();
    SetField(*ride_, "_carController", engine::Ref<CarController>(car_));
    SetField(*ride_, "_toyCar", engine::Ref<ToyCar>(toyCar.GetComponent<ToyCar>()));
    SetField(*ride_, "_disposeEvents", CountingEvents(disposes_));
    SetField(*ride_, "_rideAnimationHub", engine::Ref<BaseAnimation>(presentation_));
    SetField(*ride_, "_endAnimation", engine::Ref<BaseAnimation>(end_));
    Wake(rideRoot);
    ride_->Initialize();

    engine::GameObject& finish = Box("Finish", kFinish, {1, 1, 1}, "Ignore Raycast", true);
    SceneObjectTrigger& trigger = finish.AddComponent<SceneObjectTrigger>();
    SetField(trigger, "_triggeringObject", engine::Ref<engine::GameObject>(chassis.car));

    engine::GameObject& root = Sleeping("Hole", {0, 1.5f, 1});
    root.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.1f});
    viewPoint_ = &Child(root, "ViewPoint", {0, 0, 0.3f}).transform();
    view_ = &Child(root, "View").AddComponent<ChangeCameraView>();
    SetField(*view_, "_defaultCameraParent", engine::Ref<engine::Transform>(viewPoint_));
    SetField(*view_, "_defaultRotationTarget", engine::Ref<engine::Transform>(viewPoint_));
    SetField(*view_, "_duration", 0.2f);
    returnCamera_ = &Child(root, "ReturnCamera").AddComponent<HeldAnimation>();
    hole_ = &root.AddComponent<WallHole>();
    SetField(*hole_, "_lookAtAnimation", engine::Ref<ChangeCameraView>(view_));
    SetField(*hole_, "_returnCamera", engine::Ref<BaseAnimation>(returnCamera_));
    SetField(*hole_, "_controlledCar", engine::Ref<ControlledToyCar>(ride_));
    SetField(*hole_, "_carController", engine::Ref<CarController>(car_));
    SetField(*hole_, "_finalTrigger", engine::Ref<SceneObjectTrigger>(&trigger));
    SetField(*hole_, "_startInteraction", CountingEvents(starts_));
    SetField(*hole_, "_invalidInteraction", CountingEvents(invalids_));
    SetField(*hole_, "_endInteraction", CountingEvents(ends_));
    Wake(root);
    view_->Construct(*rig_->cameraMotion, *rig_->player);

    run_.emplace(false);
    control_.emplace(run_->state, catch_, rig_->input, std::vector<IContinuous*>{hole_}, run_->platform);
    Sleeping("Step").AddComponent<ControlStep>().step = [this] { control_->Move(0, 0); };
    Wake(*scene_->Find("Step"));

    hole_->OnEnter().Subscribe([this] { events_.Add("enter"); });
    hole_->OnExit().Subscribe([this] { events_.Add("exit"); });
    hole_->OnFinish().Subscribe([this] { events_.Add("finish"); });
    hole_->OnInterrupted().Subscribe([this] { events_.Add("interrupted"); });
    ride_->OnDisposed().Subscribe([this] { events_.Add("disposed"); });
    returnCamera_->OnEnd.Subscribe([this] { events_.Add("camera back"); });
    Frames(2);
    recorder_->pairs.clear();
  }
  ~WallHoleTest() override {
    // A sequence still running ends with the hole, while the log it reports to lives.
    engine::Destroy(hole_->gameObject());
    Frames(1);
    control_->Dispose();
  }

  // A new item of class T and kind `id` in the hands.
  template <class T = Item>
  void Hold(const std::string& id) {
    T& item = MakeKind<T>(id, {0, 0.1f, 0.5f});
    ASSERT_TRUE(rig_->player->TryReceive(&item));
    Seconds(0.3);
  }
  void Use() { hole_->Interact(*rig_->player); }
  // The pairs reported under "toy_car" since the last call.
  std::vector<std::string> Rides() {
    std::vector<std::string> rides;
    for (const std::string& pair : recorder_->pairs)
      if (pair.rfind("toy_car=", 0) == 0) rides.push_back(pair.substr(8));
    recorder_->pairs.clear();
    return rides;
  }
  // "back", "action", "move" for the handlers present, then "camera" when free.
  std::string Offered() {
    const ContiniousPermissions& p = hole_->Permessions();
    std::string offered;
    for (auto [on, name] : {std::pair{p.CanReturn(), "back"}, {p.CanAction(), "action"}, {p.CanMove(), "move"},
                            {p.CanMoveCamera, "camera"}})
      if (on) offered += offered.empty() ? name : std::string(" ") + name;
    return offered;
  }
  IContinuous* Current() const { return control_->CurrentContinuous(); }
  engine::Rigidbody& CarBody() const { return *car_->gameObject().GetComponent<engine::Rigidbody>(); }
  void Drive(float forward, double seconds) {
    rig_->input.forward = forward;
    Seconds(seconds);
    rig_->input.forward = 0;
  }
  // Ends whatever sequence runs: back, and the return camera let through.
  void Leave() {
    hole_->Back();
    Frames(1);
    returnCamera_->Finish();
    Seconds(0.5);
    ASSERT_FALSE(hole_->IsAnimating());
  }

  static constexpr Vector3 kCarStart{0, 0.08f, 3};
  static constexpr Vector3 kFinish{0, 0.5f, 12};

  CarController* car_ = nullptr;
  ControlledToyCar* ride_ = nullptr;
  HeldAnimation *presentation_ = nullptr, *end_ = nullptr, *returnCamera_ = nullptr;
  engine::Transform* viewPoint_ = nullptr;
  ChangeCameraView* view_ = nullptr;
  WallHole* hole_ = nullptr;
  std::optional<player_test::RunRecord> run_;
  testing_support::FakeCatchPlayer catch_;
  std::optional<ContinuousControl> control_;
  EventLog events_;
  int starts_ = 0, invalids_ = 0, ends_ = 0, disposes_ = 0;
};

TEST_F(WallHoleTest, WhatAUseStartsDependsOnTheHandsAndTheRide) {
  struct Case {
    const char* held;  // none, "RemoteController" or another kind
    bool rideUsedUp;
    const char* starts;
  };
  const Case cases[] = {
      {nullptr, false, "look"},          {nullptr, true, "look"},
      {"RemoteController", false, "ride"}, {"RemoteController", true, "look"},
      {"Stone", false, "invalid"},        {"Stone", true, "invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held ? c.held : "empty hands") + (c.rideUsedUp ? ", used up" : ", available"));
    ride_->MoveToState(c.rideUsedUp ? DisposableState::Disposed : DisposableState::Available);
    ride_->Initialize();
    if (!c.held)
      ;
    else if (std::string(c.held) == "RemoteController")
      Hold<RemoteController>(c.held);
    else
      Hold(c.held);
    const int starts = starts_, invalids = invalids_;
    Rides();  // what the last case's leaving reported
    Use();
    Frames(2);
    const std::string started = invalids_ > invalids ? "invalid"
                                : car_->IsControled() ? "ride"
                                : hole_->IsLookingAt() ? "look"
                                                       : "nothing";
    EXPECT_EQ(started, c.starts);
    EXPECT_EQ(starts_ - starts, started == "invalid" ? 0 : 1);
    EXPECT_EQ(Current(), started == "invalid" ? nullptr : static_cast<IContinuous*>(hole_));
    EXPECT_EQ(Rides(), started == "ride" ? std::vector<std::string>{"Start"} : std::vector<std::string>{});
    if (started != "invalid") Leave();
    if (rig_->player->HeldItem()) rig_->player->DestroyItem();
    Frames(1);
  }
}

TEST_F(WallHoleTest, ARestoredRideShowsOneCarAndRunsNothing) {
  for (DisposableState state : {DisposableState::Disposed, DisposableState::Available}) {
    SCOPED_TRACE(engine::EnumName(state));
    ride_->MoveToState(state);
    ride_->Initialize();
    const bool used = state == DisposableState::Disposed;
    EXPECT_EQ(car_->gameObject().ActiveSelf(), !used);
    EXPECT_EQ(scene_->Find("ToyCar")->ActiveSelf(), used);
    EXPECT_EQ(disposes_, 0);
    EXPECT_EQ(events_.Take(), "");
  }
}

TEST_F(WallHoleTest, ARideFromTheStartThroughAStuckCarToTheArrival) {
  Hold<RemoteController>("RemoteController");
  Use();
  EXPECT_EQ(events_.Take(), "enter");
  EXPECT_EQ(Current(), static_cast<IContinuous*>(hole_));
  EXPECT_EQ(Rides(), std::vector<std::string>{"Start"});
  EXPECT_TRUE(hole_->IsDriving());
  EXPECT_FALSE(CarBody().IsKinematic());
  EXPECT_TRUE(presentation_->Running());
  EXPECT_EQ(Offered(), "back move");

  // Caught somewhere for 2 s: the action button; it puts the car back at its start.
  car_->transform().SetPosition(kCarStart + Vector3(1, 0, 0));
  Seconds(2.5);
  ASSERT_EQ(Offered(), "back action move");
  control_->Action();
  EXPECT_EQ(Rides(), std::vector<std::string>{"Reset"});
  EXPECT_LT(math::Distance(car_->transform().Position(), kCarStart), 1e-3f);
  Drive(1, 0.3);
  EXPECT_GT(car_->transform().Position().z, kCarStart.z + 0.05f) << "the input reaches the car";
  EXPECT_EQ(Offered(), "back move") << "moving again takes the button away";

  // Arrival: no buttons, the end plays, then the ride car goes and the toy car comes.
  car_->transform().SetPosition(kFinish);
  Frames(2);
  EXPECT_EQ(Rides(), std::vector<std::string>{"Finish"});
  EXPECT_EQ(Offered(), "");
  EXPECT_EQ(events_.Take(), "finish");
  EXPECT_FALSE(hole_->IsDriving());
  EXPECT_TRUE(end_->Running());
  EXPECT_TRUE(car_->gameObject().ActiveSelf());
  // Rolling out and back in while the end plays arrives no second time.
  car_->transform().SetPosition(kCarStart);
  Frames(2);
  car_->transform().SetPosition(kFinish);
  Frames(2);
  EXPECT_EQ(Rides(), std::vector<std::string>{});
  EXPECT_EQ(events_.Take(), "");
  end_->Finish();
  EXPECT_FALSE(car_->gameObject().ActiveSelf());
  EXPECT_TRUE(scene_->Find("ToyCar")->ActiveSelf());
  EXPECT_TRUE(ride_->IsDisposed());
  EXPECT_EQ(disposes_, 1);
  EXPECT_FALSE(presentation_->Running());
  EXPECT_EQ(events_.Take(), "disposed");
  EXPECT_EQ(Current(), static_cast<IContinuous*>(hole_)) << "until the camera is back";
  returnCamera_->Finish();
  EXPECT_EQ(events_.Take(), "camera back, exit");
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Rides(), std::vector<std::string>{});
}

TEST_F(WallHoleTest, BackDuringARideLeavesTheCarWhereItIs) {
  Hold<RemoteController>("RemoteController");
  Use();
  Drive(1, 0.8);
  control_->Back();
  EXPECT_EQ(Rides(), (std::vector<std::string>{"Start", "Back"}));
  EXPECT_TRUE(CarBody().IsKinematic());
  EXPECT_FALSE(car_->IsControled());
  EXPECT_FALSE(hole_->IsDriving());
  const Vector3 stopped = car_->transform().Position();
  EXPECT_GT(stopped.z, kCarStart.z + 0.2f);
  Seconds(0.5);
  EXPECT_LT(math::Distance(car_->transform().Position(), stopped), 1e-4f) << "frozen";
  EXPECT_TRUE(returnCamera_->Running());
  EXPECT_EQ(ends_, 0);
  returnCamera_->Finish();
  EXPECT_EQ(events_.Take(), "enter, camera back, exit");
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(ride_->IsDisposed());

  // The next ride goes on from there.
  Use();
  EXPECT_FALSE(CarBody().IsKinematic());
  EXPECT_LT(math::Distance(car_->transform().Position(), stopped), 1e-3f);
}

TEST_F(WallHoleTest, ACatchEndsEitherKindAndTheHoleWorksAgain) {
  struct Case {
    bool ride;
    const char* events;  // after the catch
    int ends;
    const char* rides;
  };
  const Case cases[] = {
      // The look-through ends where it waits: no end list, no exit.
      {false, "interrupted", 0, ""},
      // The ride skips the rest of its presentation and the camera, then ends;
      // the control has already let it go.
      {true, "exit, interrupted", 1, "Start Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ride ? "ride" : "look");
    if (c.ride) Hold<RemoteController>("RemoteController");
    const int ends = ends_;
    Use();
    Seconds(0.5);
    ASSERT_EQ(Current(), static_cast<IContinuous*>(hole_));
    EXPECT_EQ(hole_->IsLookingAt(), !c.ride);
    Use();  // a second use while it runs only runs the start list
    EXPECT_EQ(events_.Take(), "enter");
    log_->Clear();
    catch_.RaiseCatchAnimationEnd();
    EXPECT_EQ(events_.Take(), c.events);
    EXPECT_EQ(ends_ - ends, c.ends);
    EXPECT_EQ(log_->Contains(LogLevel::Warning, "Interrupted continious end"), c.ride);
    std::string rides;
    for (const std::string& r : Rides()) rides += rides.empty() ? r : " " + r;
    EXPECT_EQ(rides, c.rides);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(hole_->IsAnimating());
    EXPECT_FALSE(hole_->IsDriving());
    EXPECT_FALSE(car_->IsControled());
    if (rig_->player->HeldItem()) rig_->player->DestroyItem();
    Frames(1);

    // The hole works again: a look-through.
    Use();
    Seconds(0.5);
    EXPECT_EQ(events_.Take(), "enter");
    EXPECT_TRUE(hole_->IsLookingAt());
    EXPECT_EQ(Offered(), "back camera");
    Leave();
    EXPECT_EQ(events_.Take(), "exit");
    EXPECT_EQ(Current(), nullptr);
  }
}

TEST_F(WallHoleTest, AHoleWithoutItsViewGivesThePlayerBack) {
  SetField(*hole_, "_lookAtAnimation", engine::Ref<ChangeCameraView>());
  Use();
  Frames(1);
  EXPECT_EQ(events_.Take(), "enter, exit");
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "has no view"));
  EXPECT_FALSE(hole_->IsAnimating());
}

}  // namespace
}  // namespace game::world_test
