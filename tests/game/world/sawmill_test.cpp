// The sawmill: unpowered, powered and used, and restored as used; the sawdust.
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/scene/project_settings.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_system.h"
#include "game/world/sawmill_controller.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;
using testing_support::HeldAnimation;

// Builds a sawmill whose parts the tests watch one by one. The counters and part pointers are
// shared by the whole test, and a second call of MakeSawmill would point them at the newer
// sawmill.
class SawmillTest : public WorldFixture {
protected:
  SawmillController& MakeSawmill(const char* name = "Sawmill") {
    // Keeps an existing player rig, so making another sawmill in the same test does not build a
    // second one.
    if (!rig_) MakeRig({}, false);
    engine::GameObject& go = Sleeping(name);
    logObject_ = &Child(go, "Log", {0, 1, 0});
    // The whole log hangs under the moving object and rides with it, while the halves hang under
    // the sawmill and wait at their own places.
    whole_ = &Child(*logObject_, "Whole");
    left_ = Half(go, "Left", {-0.5f, 2, 0});
    right_ = Half(go, "Right", {0.5f, 2, 0});
    end_ = &Child(go, "End", {0, 1, 3});
    // Turned as well as moved, so the ride has to carry both position and rotation to the end.
    end_->transform().SetRotation(engine::math::Euler(0, 90, 0));
    saw_ = &Child(go, "Saw").AddComponent<HeldAnimation>();
    button_ = &Child(go, "Button").AddComponent<engine::MeshRenderer>();
    // Slot 0 is the button's body and slot 1 its lamp; only the second may change when the power
    // comes on.
    button_->SetSharedMaterials({&body_, &off_});
    dust_ = &Child(go, "Dust").AddComponent<engine::ParticleSystem>();
    // Looping dust does not run out by itself, so an end of emission means that something stopped
    // it.
    dust_->SetLoop(true);
    trigger_ = &Child(go, "DustVolume").AddComponent<SceneObjectTrigger>();
    SawmillController& s = go.AddComponent<SawmillController>();
    SetField(s, "_log", engine::Ref<engine::GameObject>(logObject_));
    SetField(s, "_longLog", engine::Ref<engine::GameObject>(whole_));
    SetField(s, "_leftLog", engine::Ref<engine::Rigidbody>(left_));
    SetField(s, "_rightLog", engine::Ref<engine::Rigidbody>(right_));
    SetField(s, "_sawAnimation", engine::Ref<BaseAnimation>(saw_));
    SetField(s, "_movePoint", engine::Ref<engine::Transform>(&end_->transform()));
    SetField(s, "_duration", 1.0f);
    SetField(s, "_buttonMaterialHandler", engine::Ref<engine::Renderer>(button_));
    SetField(s, "_onMaterial", engine::Ref<engine::Material>(&on_));
    SetField(s, "_particleTrigger", engine::Ref<SceneObjectTrigger>(trigger_));
    SetField(s, "_particles", std::vector<engine::Ref<engine::ParticleSystem>>{dust_});
    SetField(s, "_startInteraction", CountingEvents(starts_));
    SetField(s, "_invalidInteraction", CountingEvents(invalids_));
    SetField(s, "_endAnimation", CountingEvents(ends_));
    Wake(go);
    return s;
  }
  // A hidden, kinematic half on a box.
  engine::Rigidbody* Half(engine::GameObject& parent, const char* name, const Vector3& at) {
    engine::GameObject& go = Child(parent, name, at);
    go.AddComponent<engine::BoxCollider>();
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // Hidden until the split, when the sawmill has to switch the half on and also release its
    // body.
    go.SetActive(false);
    return &body;
  }
  void ExpectSplitAtTheEnd() {
    EXPECT_LT(engine::math::Distance(logObject_->transform().Position(), end_->transform().Position()), 1e-3f);
    EXPECT_LT(engine::math::Angle(logObject_->transform().Rotation(), end_->transform().Rotation()), 0.05f);
    EXPECT_FALSE(whole_->ActiveSelf());
    for (engine::Rigidbody* half : {left_, right_}) {
      EXPECT_TRUE(half->gameObject().ActiveSelf());
      EXPECT_FALSE(half->IsKinematic());
    }
  }

  engine::Material body_, off_, on_;
  engine::GameObject *logObject_ = nullptr, *whole_ = nullptr, *end_ = nullptr;
  engine::Rigidbody *left_ = nullptr, *right_ = nullptr;
  HeldAnimation* saw_ = nullptr;
  engine::MeshRenderer* button_ = nullptr;
  engine::ParticleSystem* dust_ = nullptr;
  SceneObjectTrigger* trigger_ = nullptr;
  int starts_ = 0, invalids_ = 0, ends_ = 0;
};

TEST_F(SawmillTest, UnpoweredItRunsOnlyTheInvalidActionsAndKeepsItsButton) {
  SawmillController& sawmill = MakeSawmill();
  sawmill.Interact(*rig_->player);
  // Longer than the 1 s ride, so a ride started by mistake would have finished and shown in the
  // checks below.
  Seconds(1.5);
  EXPECT_EQ(invalids_, 1);
  EXPECT_EQ(starts_, 0);
  EXPECT_EQ(saw_->plays, 0);
  EXPECT_FALSE(sawmill.IsDisposed());
  EXPECT_TRUE(sawmill.IsAvailable());
  EXPECT_EQ(button_->SharedMaterial(1), &off_);
  EXPECT_TRUE(whole_->ActiveSelf());
  EXPECT_FALSE(left_->gameObject().ActiveSelf());
  EXPECT_EQ(logObject_->transform().Position(), (Vector3{0, 1, 0}));
}

// Takes the sawmill through its whole life: power, use, ride, split and a second use that is
// ignored.
TEST_F(SawmillTest, PoweredTheLogRidesToTheSawAndSplits) {
  SawmillController& sawmill = MakeSawmill();
  sawmill.ActivateController();
  EXPECT_EQ(button_->SharedMaterial(0), &body_);
  EXPECT_EQ(button_->SharedMaterial(1), &on_);
  sawmill.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
  // It is used up from the first moment of the ride, not from its end, so it cannot be started
  // twice.
  EXPECT_TRUE(sawmill.IsDisposed());
  EXPECT_FALSE(sawmill.IsAvailable());
  EXPECT_EQ(sawmill.gameObject().Layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_TRUE(saw_->Running());
  // Halfway along a linear ride.
  Seconds(0.5);
  // The end lies 3 m away in z, so half of the 1 s ride gives 1.5.
  EXPECT_NEAR(logObject_->transform().Position().z, 1.5f, 0.1f);
  EXPECT_TRUE(whole_->ActiveSelf());
  EXPECT_EQ(ends_, 0);
  // 0.5 + 0.6 = 1.1 s, just past the ride: the saw stops, the end action runs once and the log
  // splits.
  Seconds(0.6);
  EXPECT_FALSE(saw_->Running());
  EXPECT_EQ(ends_, 1);
  ExpectSplitAtTheEnd();
  // The halves fall.
  const float height = left_->transform().Position().y;
  Seconds(0.5);
  EXPECT_LT(left_->transform().Position().y, height - 0.1f);
  // Used up: another use does nothing.
  sawmill.Interact(*rig_->player);
  // Long enough for a second ride to finish, which would raise the end count to 2.
  Seconds(1.2);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(invalids_, 0);
  EXPECT_EQ(ends_, 1);
}

TEST_F(SawmillTest, RestoredAsUsedItLiesSplitAtTheEndAndCannotBeUsed) {
  SawmillController& sawmill = MakeSawmill();
  sawmill.MoveToState(DisposableState::Disposed);
  sawmill.Initialize();
  ExpectSplitAtTheEnd();
  EXPECT_FALSE(sawmill.IsAvailable());
  // Power arriving after the restore must not make the sawmill usable again.
  sawmill.ActivateController();  // the generator, restored as used
  sawmill.Interact(*rig_->player);
  // The sum is 0 only if neither event ran: a used sawmill ignores the use and does not even
  // refuse it.
  EXPECT_EQ(starts_ + invalids_, 0);
  EXPECT_EQ(saw_->plays, 0);
  EXPECT_EQ(ends_, 0);
}

TEST_F(SawmillTest, ABadButtonIsReportedAndTheSawStillWorks) {
  SawmillController& sawmill = MakeSawmill();
  // Leaves the button with a single slot, so there is no lamp to switch. The error is logged, the
  // body material stays, and the power still comes on.
  button_->SetSharedMaterials({&body_});
  sawmill.ActivateController();
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "no second material slot"));
  EXPECT_EQ(button_->SharedMaterial(0), &body_);
  sawmill.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
}

// The same event is raised twice, first with the controller disabled and then enabled; only the
// second may stop the dust. Play comes first, as dust that was not emitting would prove nothing.
TEST_F(SawmillTest, LeavingTheDustVolumeStopsTheSawdustWhileEnabled) {
  SawmillController& sawmill = MakeSawmill();
  dust_->Play();
  sawmill.SetEnabled(false);
  trigger_->OnObjectExit.Raise();
  EXPECT_TRUE(dust_->IsEmitting());
  sawmill.SetEnabled(true);
  trigger_->OnObjectExit.Raise();
  EXPECT_FALSE(dust_->IsEmitting());
}

}  // namespace
}  // namespace game::world_test
