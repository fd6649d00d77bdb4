// One-shot doors and locks: a use against a restore, per class; the items a lock
// takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/item_kinds.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;
using testing_support::HeldAnimation;

// Keeps running totals of the events the doors raise, so a test can tell a start, a refused use
// and an end apart by number alone. The counters belong to the test, not to a door: two doors made
// in one test add to the same totals. Make fills only the start and invalid events, so whoever
// wants ends_ must connect it in `more`.
class OneShotTest : public WorldFixture {
protected:
  // Expects an object that is still asleep: the fields are filled first and Wake comes last, so
  // the door's start-up code finds them set. `more` runs after the common fields and can therefore
  // replace them.
  template <class D>
  D& Make(engine::GameObject& go, const std::function<void(D&)>& more) {
    D& d = go.template AddComponent<D>();
    SetField(d, "_startInteraction", CountingEvents(starts_));
    // For a DisposableDoor this branch is discarded at compile time, so the field is not asked for
    // there.
    if constexpr (!std::is_same_v<D, DisposableDoor>) SetField(d, "_invalidInteraction", CountingEvents(invalids_));
    more(d);
    Wake(go);
    return d;
  }
  static bool Near(const Vector3& a, const Vector3& b) { return engine::math::Distance(a, b) < 1e-3f; }
  // Compares two rotations by the angle between them, so their components need not match one by
  // one.
  static bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::math::Angle(a, b) < 0.05f;
  }
  int starts_ = 0, invalids_ = 0, ends_ = 0;
};

// Both doors start at the same place with the same fields. One reaches its end by a timed use, the
// other by a restore with no time passing, so their poses can be compared directly.
TEST_F(OneShotTest, AOneShotDoorRestoredDisposedStandsWhereAUseLeavesIt) {
  MakeRig({}, false);
  auto make = [&](const char* name) -> DisposableDoor& {
    engine::GameObject& go = Sleeping(name, {2, 0, 0});
    return Make<DisposableDoor>(go, [&](DisposableDoor& d) {
      // An offset from where the door stands, not a world position: from {2, 0, 0} the door ends
      // at {2.5, 0, 0.25}.
      SetField(d, "_targetPosition", Vector3{0.5f, 0, 0.25f});
      SetField(d, "_targetRotation", Vector3{0, -80, 0});
      SetField(d, "_movingDuration", 0.5f);
      SetField(d, "_endAnimation", CountingEvents(ends_));
    });
  };
  DisposableDoor& used = make("Used");
  DisposableDoor& restored = make("Restored");
  used.Interact(*rig_->player);
  // The door is disposed as soon as the use starts, while the end action waits for the 0.5 s move.
  EXPECT_TRUE(used.IsDisposed());
  EXPECT_FALSE(used.IsAvailable());
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(ends_, 0);
  Seconds(0.7);
  EXPECT_EQ(ends_, 1);
  // The state goes in before Initialize, and the pose is checked with no frames run afterwards, so
  // a restore cannot lean on the timed move.
  restored.MoveToState(DisposableState::Disposed);
  restored.Initialize();
  EXPECT_FALSE(restored.IsAvailable());
  EXPECT_TRUE(Near(restored.transform().Position(), used.transform().Position()));
  EXPECT_TRUE(Near(restored.transform().Position(), Vector3{2.5f, 0, 0.25f}));
  EXPECT_TRUE(Near(restored.transform().Rotation(), used.transform().Rotation()));
  // A second use does nothing.
  used.Interact(*rig_->player);
  // Still 1 in total: the restored door shares this counter, so its restore raised no start event
  // either.
  EXPECT_EQ(starts_, 1);
}

class BasementTest : public OneShotTest {
protected:
  // Builds the locked state: intact lock and collider on, broken lock off, leaves shut. The broken
  // lock is switched off before Make wakes the parent, so it starts hidden.
  DoorsBasement& MakeBasement() {
    MakeRig({}, false);
    engine::GameObject& go = Sleeping("Basement");
    auto leaf = [&](const char* name, float yaw) {
      Opening& o = Child(go, name).AddComponent<Opening>();
      SetField(o, "_localRotation", Vector3{0, yaw, 0});
      SetField(o, "_defaultDuration", 0.5f);
      return &o;
    };
    left_ = leaf("Left", -90);
    right_ = leaf("Right", 90);
    obstacle_ = &Child(go, "Obstacle").AddComponent<engine::NavMeshObstacle>();
    collider_ = &Child(go, "Collider");
    lock_ = &Child(go, "Lock");
    broken_ = &Child(go, "Broken");
    broken_->SetActive(false);
    rest_ = &Child(go, "Rest", {0, -1, 0.5f});
    animation_ = &Child(go, "LockAnimation").AddComponent<HeldAnimation>();
    return Make<DoorsBasement>(go, [&](DoorsBasement& d) {
      SetField(d, "_leftDoor", engine::Ref<Opening>(left_));
      SetField(d, "_rightDoor", engine::Ref<Opening>(right_));
      SetField(d, "_obstacle", engine::Ref<engine::NavMeshObstacle>(obstacle_));
      SetField(d, "_collider", engine::Ref<engine::GameObject>(collider_));
      SetField(d, "_lockAnimation", engine::Ref<BaseAnimation>(animation_));
      SetField(d, "_brokenLock", engine::Ref<engine::Transform>(&broken_->transform()));
      SetField(d, "_lock", engine::Ref<engine::Transform>(&lock_->transform()));
      SetField(d, "_finalBrokenPosition", engine::Ref<engine::Transform>(&rest_->transform()));
      SetField(d, "_endBrokeAnimation", CountingEvents(ends_));
    });
  }
  // Brings the angle into -180 to 180, because Euler angles may come back as 0 to 360: the left
  // leaf's -90 can read as 270, and 270 - 360 gives -90 again.
  float Yaw(Opening* leaf) const {
    float y = engine::math::EulerAngles(leaf->transform().LocalRotation()).y;
    return y > 180 ? y - 360 : y;
  }
  // The broken lock at rest, the intact one off, no collider, open leaves, no obstacle.
  void ExpectBroken() {
    EXPECT_FALSE(lock_->ActiveSelf());
    EXPECT_TRUE(broken_->ActiveSelf());
    EXPECT_TRUE(Near(broken_->transform().Position(), rest_->transform().Position()));
    EXPECT_FALSE(collider_->ActiveSelf());
    EXPECT_NEAR(Yaw(left_), -90, 0.01);
    EXPECT_NEAR(Yaw(right_), 90, 0.01);
    EXPECT_FALSE(obstacle_->Enabled());
  }

  Opening *left_ = nullptr, *right_ = nullptr;
  engine::NavMeshObstacle* obstacle_ = nullptr;
  engine::GameObject *collider_ = nullptr, *lock_ = nullptr, *broken_ = nullptr, *rest_ = nullptr;
  HeldAnimation* animation_ = nullptr;
};

// Clock and lock animation are driven separately, so the order can be caught between steps: the
// locks swap at the use, the collider goes when the animation finishes, the obstacle when the
// leaves have turned.
TEST_F(BasementTest, TheCrowbarBreaksTheLockThenTheLeavesOpenThenTheObstacleGoes) {
  DoorsBasement& basement = MakeBasement();
  Frames(1);
  basement.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1) << "empty hands";
  HoldTool(false);
  basement.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 2) << "an item that does not fit";
  EXPECT_FALSE(basement.IsDisposed());
  HoldTool(true);
  basement.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(basement.IsDisposed());
  EXPECT_TRUE(broken_->ActiveSelf());
  EXPECT_FALSE(lock_->ActiveSelf());
  // Twice the leaves' 0.5 s, which shows that the next step waits for the animation and not for a
  // delay.
  Seconds(1);
  EXPECT_TRUE(collider_->ActiveSelf()) << "the lock's animation is still running";
  EXPECT_EQ(ends_, 0);
  animation_->Finish();
  // No frame runs between Finish and these checks, so the end action and the collider change have
  // to happen within that call.
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(collider_->ActiveSelf());
  EXPECT_TRUE(obstacle_->Enabled()) << "the leaves are still opening";
  Seconds(0.7);
  ExpectBroken();
}

TEST_F(BasementTest, ARestoredBasementIsBrokenAndOpenAtOnce) {
  DoorsBasement& basement = MakeBasement();
  basement.MoveToState(DisposableState::Disposed);
  basement.Initialize();
  EXPECT_FALSE(basement.IsAvailable());
  Frames(2);
  ExpectBroken();
  // A restore reaches the broken state without playing the lock's animation or running the end
  // actions, which belong to a real use.
  EXPECT_EQ(animation_->plays, 0);
  EXPECT_EQ(ends_, 0);
}

class PadlockTest : public OneShotTest {
protected:
  // The door is awake before the padlock that refers to it. The body starts kinematic and without
  // gravity, so the padlock hangs in place until a use releases it.
  Lock& MakePadlock() {
    MakeRig({}, false);
    door_ = &Sleeping("Door").AddComponent<OpenInteraction>();
    Wake(door_->gameObject());
    engine::GameObject& go = Sleeping("Padlock", {0, 1, 0});
    body_ = &go.AddComponent<engine::Rigidbody>();
    body_->SetIsKinematic(true);
    body_->SetUseGravity(false);
    keyPoint_ = &Child(go, "KeyPoint");
    return Make<Lock>(go, [&](Lock& l) {
      SetField(l, "_lockBody", engine::Ref<engine::Rigidbody>(body_));
      SetField(l, "_door", engine::Ref<OpenInteraction>(door_));
      SetField(l, "_keyPosition", engine::Ref<engine::Transform>(&keyPoint_->transform()));
      SetField(l, "_endAnimation", CountingEvents(ends_));
    });
  }
  OpenInteraction* door_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  engine::GameObject* keyPoint_ = nullptr;
};

// Initialises one padlock twice, first locked and then disposed, so the second pass must undo the
// hold that the first put on the door.
TEST_F(PadlockTest, ThePadlockRestoresItsDoorsAvailability) {
  Lock& padlock = MakePadlock();
  padlock.Initialize();
  EXPECT_TRUE(padlock.IsAvailable());
  EXPECT_FALSE(door_->IsAvailable()) << "held shut while the padlock is on";
  padlock.MoveToState(DisposableState::Disposed);
  padlock.Initialize();
  EXPECT_FALSE(padlock.IsAvailable());
  EXPECT_TRUE(door_->IsAvailable());
  // A restored padlock is switched off altogether, whereas one dropped by a use stays in the scene
  // as a falling body.
  EXPECT_FALSE(body_->gameObject().ActiveSelf());
}

TEST_F(PadlockTest, TheCrowbarDropsThePadlockAtOnceWithoutTheEndActions) {
  Lock& padlock = MakePadlock();
  padlock.Initialize();
  padlock.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1);
  HoldTool(false);
  padlock.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 2);
  EXPECT_EQ(starts_, 0);
  EXPECT_FALSE(door_->IsAvailable());
  HoldTool(true);
  padlock.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(padlock.IsDisposed());
  EXPECT_FALSE(body_->IsKinematic());
  EXPECT_TRUE(door_->IsAvailable());
  // Long enough for a late end action to show up; with the crowbar none comes.
  Seconds(2);
  EXPECT_EQ(ends_, 0);
}

TEST_F(PadlockTest, TheKeyGivesTheLockANewCopyOfItsModelWhereItWasHeldThenTheCopyFliesAndTurns) {
  Lock& padlock = MakePadlock();
  padlock.Initialize();
  // The template names its component by text, so the type has to be registered before LoadTemplate
  // builds it.
  engine_->Types().Component<HeldAnimation, BaseAnimation>();
  engine_.Content().Write("templates/Mockups/Turn.json",
                           R"({"objects": [{"name": "Turn", "components": [{"type": "HeldAnimation"}]}]})");
  engine::GameObject& keyGo = engine_->GetWorld().CreateGameObject("Key");
  keyGo.AddComponent<engine::Rigidbody>();
  Key& key = keyGo.AddComponent<Key>();
  SetField(key, "_body", engine::Ref<engine::Rigidbody>(keyGo.GetComponent<engine::Rigidbody>()));
  SetField(key, "_mockup", engine::TemplateRef<BaseAnimation>(&engine_->Content().LoadTemplate("Mockups/Turn")));
  ASSERT_TRUE(rig_->inventory->TryReceive(&key));
  Frames(30);
  // Read just before the use, as the key is gone afterwards and the copy must appear at this spot.
  const Vector3 held = key.transform().Position();
  padlock.Interact(*rig_->player);
  EXPECT_TRUE(padlock.IsDisposed());
  EXPECT_EQ(rig_->inventory->HeldItem(), nullptr) << "the held key is used up";
  auto* turn = dynamic_cast<HeldAnimation*>(padlock.UnlockAnimation());
  ASSERT_NE(turn, nullptr) << "a copy of the key's model";
  engine::Transform& model = turn->transform();
  EXPECT_EQ(model.Parent(), &keyPoint_->transform());
  // The copy already hangs under the key point yet still stands in the hand, so its local position
  // is not zero until the flight ends.
  EXPECT_TRUE(Near(model.Position(), held)) << "made where the key was";
  EXPECT_FALSE(door_->IsAvailable());
  Seconds(0.5);
  EXPECT_EQ(turn->plays, 0) << "still on its way (1 s)";
  // 0.5 + 0.6 = 1.1 s, just past the 1 s flight: the copy sits on the key point and its turn has
  // begun.
  Seconds(0.6);
  EXPECT_TRUE(Near(model.LocalPosition(), Vector3{0, 0, 0}));
  EXPECT_EQ(turn->plays, 1);
  // Arrival alone does not open the lock; the body is released and the door freed only when the
  // turn finishes.
  EXPECT_TRUE(body_->IsKinematic());
  turn->Finish();
  EXPECT_FALSE(body_->IsKinematic());
  EXPECT_TRUE(door_->IsAvailable());
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(padlock.UnlockAnimation(), nullptr);
}

}  // namespace
}  // namespace game::world_test
