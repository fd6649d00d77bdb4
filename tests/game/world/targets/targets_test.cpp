// The puzzle targets on the real item kinds: the toy car turned over and opened,
// the egg box filled and closed, the lake's fishing, the bike's repair, and the
// one-shot switches, each also restored as solved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/world/sawmill_controller.h"
#include "game/world/targets/broken_bike.h"
#include "game/world/targets/lake.h"
#include "game/world/targets/one_shot_targets.h"
#include "game/world/targets/open_eggs_box.h"
#include "game/world/targets/toy_car.h"
#include "tests/game/world/targets/targets_fixture.h"
#include "tests/support/game/test_doubles.h"

namespace game::world_test {
namespace {

using testing_support::HeldAnimation;

// The fields set in the tests take engine::Ref, while the tests hold plain references. The
// GameObject overload goes through the first one by way of the object's transform, so both give a
// reference to a Transform.
engine::Ref<engine::Transform> RefTo(engine::Transform& t) { return engine::Ref<engine::Transform>(&t); }
engine::Ref<engine::Transform> RefTo(engine::GameObject& go) { return RefTo(go.transform()); }

// ---------------------------------------------------------------- toy car

// The car's states: it rests in "Idle"; "Rotate" and "Open" play once, half a second each.
std::unique_ptr<engine::AnimatorController> CarController() {
  // Assembled from the inside out: the states go into the layer, the layer goes into the
  // controller by copy, and Build() runs last. A state added to `layer` after the push_back would
  // not reach the controller.
  auto c = std::make_unique<engine::AnimatorController>();
  engine::AnimatorLayerDefinition layer;
  layer.name = "Base";
  // Only the first element names std::pair, which fixes the element type for the whole list as a
  // pair of const char* and bool. The bare braces after it convert to that type, so the first
  // element has to keep its explicit type.
  for (auto [name, loop] : {std::pair{"Idle", true}, {"Rotate", false}, {"Open", false}}) {
    engine::AnimatorStateDefinition s;
    s.name = name;
    s.length = 0.5f;
    s.loop = loop;
    layer.root.states.push_back(s);
  }
  c->layers.push_back(layer);
  c->Build();
  return c;
}

class ToyCarTest : public TargetsFixture {
protected:
  // The controller is made here because Car() passes its raw pointer to the animator and expects
  // it to exist by then.
  void SetUp() override {
    MakeRig({}, false);
    controller_ = CarController();
  }
  // Builds the car asleep, fills its fields, constructs it and wakes it last. The battery mesh and
  // cap stay reachable through mesh_ and cap_, and the four event lists are wired to counters, so
  // a test can tell which lists a use has run.
  ToyCar& Car() {
    engine::GameObject& go = Sleeping("ToyCar", {0, 0.5f, 2});
    animator_ = &go.AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(controller_.get());
    auto& animations = go.AddComponent<AnimatorExtension>();
    SetField(animations, "_animator", engine::Ref<engine::Animator>(animator_));
    SetField(animations, "_animatorStateName", std::string("Rotate"));
    mesh_ = &Child(go, "BatteryMesh");
    cap_ = &Child(go, "BatteryCap");
    ToyCar& car = go.AddComponent<ToyCar>();
    SetField(car, "_batteryTemplate", ItemTemplate("Battery", "Battery"));
    SetField(car, "_batteryMesh", engine::Ref<engine::GameObject>(mesh_));
    SetField(car, "_batteryCap", engine::Ref<engine::GameObject>(cap_));
    SetField(car, "_spawnPoint", RefTo(Child(go, "SpawnPoint", {0, 0.3f, 0})));
    SetField(car, "_animations", engine::Ref<AnimatorExtension>(&animations));
    SetField(car, "_startInteraction", CountingEvents(starts_));
    SetField(car, "_invalidInteraction", CountingEvents(invalids_));
    SetField(car, "_startRotate", CountingEvents(rotates_));
    SetField(car, "_openCar", CountingEvents(opens_));
    // The qualified name picks the base Construct without arguments. The call after it hands in
    // the fixture's spawner, whose spawns are recorded in spawned_, which is how the tests get
    // hold of the battery.
    car.InteractableEntity::Construct();
    car.Construct(spawner_);
    Wake(go);
    return car;
  }
  // The name comes back with its layer in front, so the tests compare with "Base.Rotate" and not
  // with "Rotate".
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo(0).fullPathName; }

  // Owned by the fixture, since the animator is given only a raw pointer. It has to stay alive for
  // as long as the car is being animated.
  std::unique_ptr<engine::AnimatorController> controller_;
  engine::Animator* animator_ = nullptr;
  engine::GameObject *mesh_ = nullptr, *cap_ = nullptr;
  int rotates_ = 0, opens_ = 0;
};

TEST_F(ToyCarTest, TheFirstUseTurnsItOverWhateverIsHeldThenOnlyTheScrewdriverOpensIt) {
  ToyCar& car = Car();
  Knife& knife = Hold<Knife>("Knife");
  car.Interact(*rig_->player);
  EXPECT_EQ(rotates_, 1);
  EXPECT_EQ(State(), "Base.Rotate");
  EXPECT_FALSE(car.IsAvailable()) << "not targetable while it turns";
  EXPECT_EQ(rig_->player->HeldItem(), &knife) << "the knife is not used to turn it";
  // Rotate lasts 0.5 seconds, so 0.6 carries the car just past its end, and only then may it count
  // as rotated and be targetable again.
  Seconds(0.6);
  EXPECT_TRUE(car.IsRotated());
  EXPECT_TRUE(car.IsAvailable());

  // The knife is still held. The first use ignored it, but from now on the held item decides, so
  // the same call ends in the invalid list.
  car.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1);
  EXPECT_FALSE(car.IsDisposed());
  EXPECT_EQ(rotates_, 1) << "turned over once only";

  // The knife has not been put down, yet Hold expects the player to accept the screwdriver. It
  // takes the knife's place, as the last check of this test confirms.
  Screwdriver& screwdriver = Hold<Screwdriver>("Screwdriver");
  car.Interact(*rig_->player);
  // The three runs are the turning, the refused knife and the screwdriver. A refusal therefore
  // runs the start list as well as the invalid one, which differs from the lake and the bike.
  EXPECT_EQ(starts_, 3) << "every use runs the start list";
  EXPECT_TRUE(car.IsDisposed());
  EXPECT_EQ(State(), "Base.Open");
  // An ASSERT and not an EXPECT, because the next line reads spawned_[0] and must not run on an
  // empty vector.
  ASSERT_EQ(spawned_.size(), 1u);
  Item& battery = *spawned_[0];
  EXPECT_FALSE(battery.gameObject().ActiveSelf()) << "hidden while the car opens";
  // The car stands at height 0.5 and its spawn point is 0.3 above it, so the battery belongs at
  // 0.8. It is already in place while still hidden.
  EXPECT_LT(engine::math::Distance(battery.transform().Position(), {0, 0.8f, 2}), 1e-4f);
  EXPECT_TRUE(mesh_->ActiveSelf());
  EXPECT_EQ(opens_, 0);
  // Past the 0.5 seconds of Open the battery replaces its mesh: the real item is shown, the mesh
  // is hidden and the open list runs once. None of this may happen at the moment of use, which the
  // checks before this line establish.
  Seconds(0.6);
  EXPECT_TRUE(battery.gameObject().ActiveSelf());
  EXPECT_FALSE(mesh_->ActiveSelf());
  EXPECT_TRUE(cap_->ActiveSelf());
  EXPECT_EQ(opens_, 1);
  EXPECT_EQ(invalids_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), &screwdriver) << "the screwdriver stays in the hands";
}

TEST_F(ToyCarTest, RestoredAsOpenedItShowsTheOpenCarAndReleasesNothing) {
  ToyCar& car = Car();
  // Switched off first, so that the ActiveSelf check below proves the restore turns the car on and
  // does not merely find it on.
  car.gameObject().SetActive(false);
  // The saved state goes in before Initialize(), which is the order of a restore in these tests.
  // Nothing has been used yet, so what the car shows afterwards comes from the state alone.
  car.MoveToState(DisposableState::Disposed);
  car.Initialize();
  EXPECT_FALSE(car.IsAvailable());
  EXPECT_TRUE(car.gameObject().ActiveSelf());
  EXPECT_FALSE(mesh_->ActiveSelf());
  // The cap tells the two ways apart: after an opening that was played it is still active, while a
  // restored car has it hidden.
  EXPECT_FALSE(cap_->ActiveSelf());
  // Even the right tool does nothing on a restored car. The wait outlasts a clip, so a late spawn
  // or a late open list would be caught too.
  Hold<Screwdriver>("Screwdriver");
  car.Interact(*rig_->player);
  Seconds(0.6);
  EXPECT_TRUE(spawned_.empty());
  EXPECT_EQ(starts_ + opens_ + rotates_, 0);
}

// ---------------------------------------------------------------- egg box

class EggsBoxTest : public TargetsFixture {
protected:
  void SetUp() override { MakeRig({}, false); }
  // A box with four egg places.
  OpenEggsBox& Box() {
    engine::GameObject& go = Sleeping("EggBox", {0, 1, 2});
    // The test calls Box() once per case. Without the clear, Shown() would go on counting the eggs
    // of earlier boxes and exceed four.
    eggs_.clear();
    std::vector<engine::Ref<engine::GameObject>> eggs;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& egg = Child(go, "Egg" + std::to_string(i));
      // Hidden at the start, so every egg that Shown() finds later was switched on by the box. The
      // same objects go into two lists: raw pointers for the test and references for the box's
      // field.
      egg.SetActive(false);
      eggs_.push_back(&egg);
      eggs.emplace_back(&egg);
    }
    // The test decides when this animation ends, by calling Finish(). That splits the closing into
    // a part before the end and a part after it, without any waiting on a clip.
    close_ = &Child(go, "Close").AddComponent<HeldAnimation>();
    OpenEggsBox& box = go.AddComponent<OpenEggsBox>();
    SetField(box, "_eggs", eggs);
    SetField(box, "_boxTemplate", ItemTemplate("ClosedEggsBox", "ClosedEggsBox"));
    // Point() makes an object of its own in the world, not a child of the box, and it lies one
    // unit to the side of the box at x 0. An item made at the box itself would therefore fail the
    // distance check.
    SetField(box, "_closedSpawnPoint", RefTo(Point("ClosedPoint", {1, 1, 2})));
    SetField(box, "_closeAnimation", engine::Ref<BaseAnimation>(close_));
    SetField(box, "_startClosing", CountingEvents(closings_));
    SetField(box, "_invalidItem", CountingEvents(invalids_));
    SetField(box, "_closeBox", CountingEvents(closeLists_));
    SetField(box, "_addEggs", CountingEvents(adds_));
    box.InteractableEntity::Construct();
    box.Construct(spawner_);
    // Counts the event raised in code, apart from closeLists_, which counts the list set in the
    // field. Each has to fire once per closing.
    box.OnClose.Subscribe([this] { ++closes_; });
    Wake(go);
    return box;
  }
  // Sets the egg count on a stack already in the hands, before the use reads it. The whole stack
  // has to go even when it holds more than fits: with 3 eggs in the box, a second stack of 3 fills
  // one place and its other two are lost.
  void Feed(OpenEggsBox& box, int number) {
    SetField(Hold<EggsStack>("EggsStack"), "_numberOfEggs", number);
    box.Interact(*rig_->player);
    EXPECT_EQ(rig_->player->HeldItem(), nullptr) << "the stack is used up";
  }
  int Shown() const {
    int shown = 0;
    for (engine::GameObject* egg : eggs_) shown += egg->ActiveSelf() ? 1 : 0;
    return shown;
  }

  std::vector<engine::GameObject*> eggs_;
  HeldAnimation* close_ = nullptr;
  int closings_ = 0, closeLists_ = 0, adds_ = 0, closes_ = 0;
};

TEST_F(EggsBoxTest, StacksFillThePlacesAndTheFillingOneClosesTheBox) {
  // `adds` is how often the add list runs over both stacks. A stack that fits runs it, including
  // one that fills the box exactly, so 2 and 2 give two runs. A stack that overshoots fills the
  // places without running it: 3 and 3, or 1 and 5, come to 6 eggs for 4 places and give one run.
  const struct {
    std::vector<int> stacks;
    int adds;
  } cases[] = {{{2, 2}, 2}, {{3, 3}, 1}, {{1, 5}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stacks));
    // The counters run on across the loop, so each case starts them at zero. invalids_ is left out
    // and must stay zero through all the cases.
    closings_ = closeLists_ = adds_ = closes_ = 0;
    spawned_.clear();
    OpenEggsBox& box = Box();
    Feed(box, c.stacks[0]);
    EXPECT_EQ(Shown(), std::min(c.stacks[0], 4));
    EXPECT_EQ(closings_, 0);
    Feed(box, c.stacks[1]);
    EXPECT_EQ(Shown(), 4) << "never more eggs than places";
    EXPECT_EQ(adds_, c.adds) << "no add beyond the places";
    EXPECT_EQ(closings_, 1);
    EXPECT_EQ(box.gameObject().Layer(), Layer("Ignore Raycast")) << "not targetable while it closes";
    EXPECT_TRUE(close_->Running());
    // The closing has begun but is not done: its start list has run and the animation is running,
    // while the event, the list and the new item wait for the end.
    EXPECT_EQ(closes_, 0);
    close_->Finish();
    // One frame passes between the end of the animation and the checks, so the work that waits on
    // it can finish.
    Frames(1);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(closeLists_, 1);
    ASSERT_EQ(spawned_.size(), 1u);
    EXPECT_NE(dynamic_cast<ClosedEggsBox*>(spawned_[0]), nullptr);
    EXPECT_LT(engine::math::Distance(spawned_[0]->transform().Position(), {1, 1, 2}), 0.05f) << "made at the point";
    EXPECT_FALSE(box.IsAvailable());
    EXPECT_FALSE(box.gameObject().ActiveSelf());
    EXPECT_EQ(invalids_, 0);
  }
}

TEST_F(EggsBoxTest, NothingOrAnotherItemRunsTheInvalidListAndAddsNothing) {
  OpenEggsBox& box = Box();
  // The baseline for the layer check in the test above: an open box sits on the layer for targets
  // and leaves it only when the closing starts.
  EXPECT_EQ(box.gameObject().Layer(), Layer("Interaction"));
  box.Interact(*rig_->player);
  Knife& knife = Hold<Knife>("Knife");
  box.Interact(*rig_->player);
  // Two refusals, one with empty hands and one with the knife. Empty hands count as a wrong item
  // here and are not passed over in silence.
  EXPECT_EQ(invalids_, 2);
  EXPECT_EQ(rig_->player->HeldItem(), &knife);
  EXPECT_EQ(box.HeldEggs(), 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(adds_ + closings_, 0);
}

// ---------------------------------------------------------------- lake

class LakeTest : public TargetsFixture {
protected:
  void SetUp() override { MakeRig({}, false); }
  Lake& MakeLake() {
    engine::GameObject& go = Sleeping("Lake", {0, 0, 4});
    // Both mock-ups begin switched off, so finding one active later shows that the lake turned it
    // on.
    rodMockup_ = &Child(go, "RodMockup");
    rodMockup_->SetActive(false);
    fishMockup_ = &Child(go, "FishMockup");
    fishMockup_->SetActive(false);
    // Turned by 90 degrees on purpose. With an unrotated point, a mock-up that was moved but never
    // turned could still pass FromRodPoint().
    rodPoint_ = &Point("RodPoint", {2, 1, 4}, engine::math::Euler(0, 90, 0));
    fishing_ = &Child(go, "Fishing").AddComponent<HeldAnimation>();
    Lake& lake = go.AddComponent<Lake>();
    SetField(lake, "_fishTemplate", ItemTemplate("Fish", "Fish"));
    SetField(lake, "_fishPoint", RefTo(Point("FishPoint", {-1, 0.5f, 3})));
    SetField(lake, "_rodPoint", engine::Ref<engine::Transform>(rodPoint_));
    SetField(lake, "_rodMockup", RefTo(*rodMockup_));
    SetField(lake, "_fishMockup", engine::Ref<engine::GameObject>(fishMockup_));
    SetField(lake, "_fishing", engine::Ref<BaseAnimation>(fishing_));
    SetField(lake, "_rodPlacingDuration", 0.5f);
    SetField(lake, "_startInteraction", CountingEvents(starts_));
    SetField(lake, "_invalidInteraction", CountingEvents(invalids_));
    SetField(lake, "_fishingEnd", CountingEvents(ends_));
    lake.InteractableEntity::Construct();
    lake.Construct(spawner_);
    Wake(go);
    return lake;
  }
  // Adds the distance and the angle into one figure. Neither can be negative, so a small sum means
  // that both are small; a rod in the right place but facing the wrong way still fails.
  float FromRodPoint() const {
    return engine::math::Distance(rodMockup_->transform().Position(), rodPoint_->Position()) +
           engine::math::Angle(rodMockup_->transform().Rotation(), rodPoint_->Rotation());
  }

  engine::GameObject *rodMockup_ = nullptr, *fishMockup_ = nullptr;
  engine::Transform* rodPoint_ = nullptr;
  HeldAnimation* fishing_ = nullptr;
  int ends_ = 0;
};

TEST_F(LakeTest, TheRodGoesToItsPointTheFishingPlaysThenOneFishIsMade) {
  Lake& lake = MakeLake();
  Hold<Knife>("Knife");
  lake.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1);
  EXPECT_FALSE(lake.IsDisposed());

  FishingRod& rod = Hold<FishingRod>("FishingRod");
  // Taken before the use, because the rod is used up by it and its transform can no longer be
  // asked afterwards.
  const engine::Vector3 hand = rod.transform().Position();
  lake.Interact(*rig_->player);
  EXPECT_TRUE(lake.IsDisposed());
  EXPECT_EQ(rig_->player->HeldItem(), nullptr) << "the rod is used up";
  EXPECT_TRUE(rodMockup_->ActiveSelf());
  EXPECT_LT(engine::math::Distance(rodMockup_->transform().Position(), hand), 1e-4f) << "the mock-up starts in the hand";
  EXPECT_TRUE(fishMockup_->ActiveSelf());
  // One run after two uses: the knife was refused without touching the start list, and only the
  // rod ran it.
  EXPECT_EQ(starts_, 1);
  // The placing is set to 0.5 seconds, so 0.6 sees it through. The fishing has then started, but
  // it stays unfinished until the test ends it.
  Seconds(0.6);
  EXPECT_LT(FromRodPoint(), 1e-2f);
  EXPECT_EQ(fishing_->plays, 1);
  EXPECT_TRUE(spawned_.empty()) << "no fish before the fishing ends";
  fishing_->Finish();
  Frames(1);
  EXPECT_FALSE(fishMockup_->ActiveSelf());
  ASSERT_EQ(spawned_.size(), 1u);
  EXPECT_NE(dynamic_cast<Fish*>(spawned_[0]), nullptr);
  EXPECT_LT(engine::math::Distance(spawned_[0]->transform().Position(), {-1, 0.5f, 3}), 1e-4f);
  EXPECT_EQ(ends_, 1);
}

TEST_F(LakeTest, RestoredAsUsedTheRodRestsAtItsPointAndNoFishIsMade) {
  Lake& lake = MakeLake();
  lake.MoveToState(DisposableState::Disposed);
  lake.Initialize();
  // Gives a placing or a fishing started by mistake two frames to show itself before the checks.
  Frames(2);
  EXPECT_FALSE(lake.IsAvailable());
  EXPECT_TRUE(rodMockup_->ActiveSelf());
  EXPECT_LT(FromRodPoint(), 1e-3f);
  EXPECT_FALSE(fishMockup_->ActiveSelf());
  EXPECT_TRUE(spawned_.empty());
  EXPECT_EQ(fishing_->plays, 0);
}

// ---------------------------------------------------------------- bike

class BikeTest : public TargetsFixture {
protected:
  void SetUp() override { MakeRig({}, false); }
};

TEST_F(BikeTest, TheBikeRefusesAHammerAndTheWheelRepairsIt) {
  engine::GameObject& go = Sleeping("Bike", {0, 0, 2});
  engine::GameObject& frame = Child(go, "Frame");
  engine::GameObject& wheel = Child(go, "Wheel");
  engine::GameObject& basket = Child(go, "Basket");
  BrokenBike& bike = go.AddComponent<BrokenBike>();
  SetField(bike, "_bikeTransform", RefTo(frame));
  SetField(bike, "_wheelTransform", RefTo(wheel));
  SetField(bike, "_basket", engine::Ref<engine::GameObject>(&basket));
  SetField(bike, "_startRotation", engine::Vector3{0, 0, 90});
  SetField(bike, "_startPosition", engine::Vector3{0, 0.2f, 0});
  SetField(bike, "_startInteraction", CountingEvents(starts_));
  SetField(bike, "_invalidInteraction", CountingEvents(invalids_));
  // A local count is enough here, since the bike is built inside this single test; the lambda
  // refers to it directly.
  int repairs = 0;
  bike.OnRepair.Subscribe([&] { ++repairs; });
  bike.Construct();
  Wake(go);
  // The pose set in the fields is applied to the frame by the time the bike is awake, without any
  // use. The frame itself was created without a pose, so these values can only come from the bike.
  EXPECT_LT(engine::math::Angle(frame.transform().LocalRotation(), engine::math::Euler(0, 0, 90)), 0.01f);
  EXPECT_LT(engine::math::Distance(frame.transform().LocalPosition(), {0, 0.2f, 0}), 1e-5f);
  // The test never hides the wheel or the basket, so the bike has to do it while it is being set
  // up.
  EXPECT_FALSE(wheel.ActiveSelf());
  EXPECT_FALSE(basket.ActiveSelf());

  Hammer& hammer = Hold<Hammer>("Hammer");
  bike.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1);
  EXPECT_TRUE(bike.IsAvailable());
  EXPECT_EQ(rig_->player->HeldItem(), &hammer);

  Hold<BikeWheel>("BikeWheel");
  bike.Interact(*rig_->player);
  // Still one run after two uses, so the refused hammer did not run the start list. It did stay in
  // the hands, whereas the wheel is consumed.
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(repairs, 1);
  EXPECT_FALSE(bike.IsAvailable());
  EXPECT_TRUE(basket.ActiveSelf());
  EXPECT_EQ(rig_->player->HeldItem(), nullptr) << "the wheel is used up";
  EXPECT_EQ(invalids_, 1);
}

// ---------------------------------------------------------------- the one-shot switches

// Each case builds its target with the item that solves it, one that does not,
// and a look that tells solved from not.
class SwitchTargetsTest : public TargetsFixture {
protected:
  void SetUp() override { MakeRig({}, false); }

  struct Case {
    const char* name;
    // The lambdas filling this spell out their reference return type. Left to deduction they would
    // return the target by value, not the object in the world. Each gets the fixture as an
    // argument, because Cases() is static and has no instance to capture.
    std::function<DisposeInteraction&(SwitchTargetsTest&)> make;
    std::function<void(SwitchTargetsTest&)> holdRight;
    std::function<bool(SwitchTargetsTest&)> solved;
    // True only where solving makes an item through the spawner, which among these cases is the
    // rope.
    bool spawns;
  };

  // Leaves the target asleep and unconstructed, so the calling case can still fill the fields of
  // its own class. Every target stands in the same place, which is harmless as the tests call
  // Interact on it directly and do not aim.
  template <class T>
  T& Target(const char* name) {
    engine::GameObject& go = Sleeping(name, {0, 1, 2});
    T& target = go.AddComponent<T>();
    SetField(target, "_startInteraction", CountingEvents(starts_));
    SetField(target, "_invalidInteraction", CountingEvents(invalids_));
    return target;
  }

  static std::vector<Case> Cases() {
    return {
        {"RoofNails",
         [](SwitchTargetsTest& t) -> DisposeInteraction& {
           RoofNails& nails = t.Target<RoofNails>("RoofNails");
           std::vector<engine::Ref<engine::Rigidbody>> planks;
           for (const char* name : {"PlankA", "PlankB"}) {
             engine::GameObject& plank = t.Child(nails.gameObject(), name);
             engine::Rigidbody& body = plank.AddComponent<engine::Rigidbody>();
             // The planks start kinematic, so that solving has something to change: the look below
             // asks for both bodies to be released.
             body.SetIsKinematic(true);
             t.planks_.push_back(&body);
             planks.emplace_back(&body);
           }
           t.nails_ = &t.Child(nails.gameObject(), "Nails");
           t.obstacle_ = &t.Child(nails.gameObject(), "Obstacle").AddComponent<engine::NavMeshObstacle>();
           SetField(nails, "_planksRbs", planks);
           SetField(nails, "_plankNails", RefTo(*t.nails_));
           SetField(nails, "_obstacle", engine::Ref<engine::NavMeshObstacle>(t.obstacle_));
           return nails;
         },
         [](SwitchTargetsTest& t) { t.Hold<Hammer>("Hammer"); },
         [](SwitchTargetsTest& t) {
           // All four effects are needed together: both planks loose, the nails hidden and the
           // obstacle off. One plank left kinematic makes the target count as unsolved.
           return !t.planks_[0]->IsKinematic() && !t.planks_[1]->IsKinematic() && !t.nails_->ActiveSelf() &&
                  !t.obstacle_->Enabled();
         },
         false},
        {"RopeFastening",
         [](SwitchTargetsTest& t) -> DisposeInteraction& {
           RopeFastening& rope = t.Target<RopeFastening>("RopeFastening");
           SetField(rope, "_spawnItem", true);
           SetField(rope, "_item", t.ItemTemplate("Rope", "Rope"));
           SetField(rope, "_spawnPoint", RefTo(t.Point("RopePoint", {0, 0.5f, 2})));
           // Done here because the shared code calls Construct() without arguments through the
           // base type and has no way to pass the spawner on.
           rope.Construct(t.spawner_);
           t.rope_ = &rope;
           return rope;
         },
         [](SwitchTargetsTest& t) { t.Hold<Knife>("Knife"); },
         [](SwitchTargetsTest& t) { return !t.rope_->gameObject().ActiveSelf(); },
         true},
        {"SawmillGenerator",
         [](SwitchTargetsTest& t) -> DisposeInteraction& {
           SawmillGenerator& generator = t.Target<SawmillGenerator>("Generator");
           t.sawmill_ = &t.Child(generator.gameObject(), "Sawmill").AddComponent<SawmillController>();
           SetField(generator, "_sawmillController", engine::Ref<SawmillController>(t.sawmill_));
           return generator;
         },
         [](SwitchTargetsTest& t) { t.Hold<GasolineCan>("GasolineCan"); },
         [](SwitchTargetsTest& t) { return t.sawmill_->IsReady(); },
         false},
        {"SchoolGridFence",
         [](SwitchTargetsTest& t) -> DisposeInteraction& {
           SchoolGridFence& fence = t.Target<SchoolGridFence>("Fence");
           t.full_ = &t.Child(fence.gameObject(), "Full");
           t.broken_ = &t.Child(fence.gameObject(), "Broken");
           // Starts hidden, so the solved look, which wants the broken fence shown and the full
           // one hidden, is false before the first use.
           t.broken_->SetActive(false);
           SetField(fence, "_fullFence", engine::Ref<engine::GameObject>(t.full_));
           SetField(fence, "_brokenFence", engine::Ref<engine::GameObject>(t.broken_));
           return fence;
         },
         [](SwitchTargetsTest& t) { t.Hold<MetalScissors>("MetalScissors"); },
         [](SwitchTargetsTest& t) { return t.broken_->ActiveSelf() && !t.full_->ActiveSelf(); },
         false},
    };
  }

  // Clears the records before the case builds its target, since building fills planks_ and the
  // solved look reads its first two entries. Afterwards the order is Construct, Wake, Initialize,
  // giving a fresh target in its unused state.
  DisposeInteraction& Make(const Case& c) {
    planks_.clear();
    spawned_.clear();
    starts_ = invalids_ = 0;
    DisposeInteraction& target = c.make(*this);
    target.Construct();
    Wake(target.gameObject());
    target.Initialize();
    return target;
  }

  std::vector<engine::Rigidbody*> planks_;
  engine::GameObject *nails_ = nullptr, *full_ = nullptr, *broken_ = nullptr;
  engine::NavMeshObstacle* obstacle_ = nullptr;
  RopeFastening* rope_ = nullptr;
  SawmillController* sawmill_ = nullptr;
};

TEST_F(SwitchTargetsTest, AWrongItemChangesNothingAndTheRightOneSolvesForGood) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    DisposeInteraction& target = Make(c);
    // Rules out a look that would be true from the start, which would make the check after the
    // right item worthless.
    EXPECT_FALSE(c.solved(*this));
    Hold<Item>("Bolt");
    target.Interact(*rig_->player);
    EXPECT_EQ(invalids_, 1);
    EXPECT_FALSE(target.IsDisposed());
    EXPECT_FALSE(c.solved(*this));

    c.holdRight(*this);
    target.Interact(*rig_->player);
    EXPECT_EQ(starts_, 1);
    EXPECT_TRUE(target.IsDisposed());
    EXPECT_FALSE(target.IsAvailable());
    EXPECT_TRUE(c.solved(*this));
    // Items put in the hands by Hold do not count here, so the bolt and the tool leave the number
    // at zero for a target that makes nothing.
    EXPECT_EQ(spawned_.size(), c.spawns ? 1u : 0u);
    // The size check above does not stop the test, so this guards the index. The rope point is at
    // height 0.5 and the target at 1, which tells an item made at the point from one made at the
    // target.
    if (c.spawns && !spawned_.empty()) {
      EXPECT_LT(engine::math::Distance(spawned_[0]->transform().Position(), {0, 0.5f, 2}), 1e-4f);
    }
    // The two earlier uses gave one invalid and one start. A third that ran either list would make
    // the sum 3.
    target.Interact(*rig_->player);
    EXPECT_EQ(starts_ + invalids_, 2) << "a used target takes no more uses";
  }
}

TEST_F(SwitchTargetsTest, RestoredAsUsedEachShowsItsSolvedLookWithoutItsLists) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Repeats the steps of Make() because the saved state has to go in between Construct and Wake.
    // The car and lake tests restore an object that is already awake, so the two orders are both
    // covered.
    planks_.clear();
    spawned_.clear();
    starts_ = invalids_ = 0;
    DisposeInteraction& target = c.make(*this);
    target.Construct();
    target.MoveToState(DisposableState::Disposed);
    Wake(target.gameObject());
    target.Initialize();
    EXPECT_FALSE(target.IsAvailable());
    EXPECT_TRUE(c.solved(*this));
    // The rope is the case that matters: its fastening is gone as if cut, but no second rope may
    // appear.
    EXPECT_TRUE(spawned_.empty());
    EXPECT_EQ(starts_ + invalids_, 0);
  }
}

}  // namespace
}  // namespace game::world_test
