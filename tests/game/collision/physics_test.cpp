// The package on real physics: drops, pushes, the per-step limit and resting on custom surfaces.
#include <gtest/gtest.h>

#include "game/base/contracts/hearing.h"
#include "game/player/surface_manager.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// Uses up the step's admissions before the contact reports (it steps after the manager).
class Hog : public engine::Component {
protected:
  void FixedUpdate() override {
    // Ten counts per step are far above the limit of 1 that the test sets, so the limit is already
    // reached when the contacts of the step are reported.
    for (int i = 0; i < 10; ++i) ThudraManagerInstance::IncrementPhysicsInteractionsLimit();
  }
};

class OnPhysics : public CollisionTest {
protected:
  // Member initialisers run before this body, so the audio interaction and the wood material exist
  // by the time the floor is made.
  OnPhysics() { Floor(); }
  // Pushes the body along +X at `speed` for `steps` fixed steps, then lets it go.
  void Push(engine::Rigidbody& body, float speed, int steps, const std::function<void()>& each = {}) {
    for (int i = 0; i < steps; ++i) {
      // Set again in each step because friction would slow the body. The Y speed is kept so that
      // gravity and the floor contact go on working; Z is held at 0 to keep the path straight.
      body.SetVelocity({speed, body.Velocity().y, 0});
      StepFixed();
      if (each) each();
    }
  }
  ThudraAudioInteraction& audio = Audio();
  // Built from audio, so it has to stay declared after it.
  ThudraMaterial& wood = AudioMaterial(audio);
};

TEST_F(OnPhysics, ADroppedBoxMakesOneRecordUpOutOfTheFloorOneSoundAndOneNoise) {
  // A resting crate has its centre at 0.5, so this one falls 1.5 m and lands at about 5.4 m/s
  // after some 0.55 s. That is well past the -4 checked below and well inside the 100 frames of
  // 0.02 s allowed.
  engine::Rigidbody& crate = Crate("Crate", {0, 2, 0}, &wood);
  auto& trigger = crate.gameObject().AddComponent<ThudraCollisionTrigger3D>();
  auto& sound = crate.gameObject().AddComponent<HearableSoundBehaviour>();
  struct : IAntagonistEars {
    void HearSound(float radius, int, const engine::Vector3&) override {
      ++HeardCount;
      LastRadius = radius;
    }
    int HeardCount = 0;
    float LastRadius = 0;
  } ears;
  sound.Construct(&ears);
  trigger.SetHearableSound(&sound);
  std::vector<InteractionData> records;
  trigger.OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) { records.push_back(r); });

  ASSERT_TRUE(engine_->RunUntil([&] { return !records.empty(); }, 100, 0.02));
  // Time for a bounce or the resting contact to add a second record; the size check then shows
  // that none came.
  StepFixed(20);
  ASSERT_EQ(records.size(), 1u);
  // The normal points out of the floor towards the crate, hence +Y.
  EXPECT_NEAR(records[0].Normal.y, 1, 1e-3f);
  EXPECT_LT(records[0].Velocity.y, -4);  // the speed it fell at, taken before the step
  EXPECT_EQ(records[0].OtherObject->Name(), "Floor");
  EXPECT_EQ(ears.HeardCount, 1);
  EXPECT_EQ(ears.LastRadius, 5);
  EXPECT_EQ(BusySources(), 1);
}

TEST_F(OnPhysics, APushedBoxKeepsOneLoopingSoundWhileItMovesAndRetiresItAfter) {
  engine::Rigidbody& crate = Crate("Crate", {0, 0.5f, 0}, &wood);
  crate.gameObject().AddComponent<ThudraSlideAndRollTrigger3D>();
  StepFixed(10);  // settle
  ASSERT_EQ(BusySources(), 0);
  // The checks run after each of the 30 steps. A count that stays at 1 shows that later contacts
  // refresh the running interaction instead of starting another sound.
  Push(crate, 4, 30, [&] {
    EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);
    EXPECT_EQ(BusySources(), 1);
  });
  ASSERT_EQ(BusySources(), 1);
  ThudraAudioSource* source = nullptr;
  for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>())
    if (!s->IsAvailable()) source = s;
  EXPECT_TRUE(source->Source()->Loop());
  EXPECT_NEAR(source->transform().Position().x, crate.transform().Position().x, 0.6f);  // it follows the contact

  // Friction slows it; below the interaction's speed range the refreshes stop and the sound fades out.
  ASSERT_TRUE(engine_->RunUntil([&] { return BusySources() == 0; }, 150, 0.02));
  EXPECT_LT(engine::math::Magnitude(crate.Velocity()), audio.VelocityRange().Min);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  // One more second at rest, to show that the sound does not start again.
  StepFixed(50);
  EXPECT_EQ(BusySources(), 0);
}

TEST_F(OnPhysics, AtTheLimitOnlyTheHighPrioritySlideIsRefreshed) {
  engine::Rigidbody& normal = Crate("Normal", {0, 0.5f, 0}, &wood);
  // Placed 5 m away along Z so that the two crates never touch while both move along X.
  engine::Rigidbody& urgent = Crate("Urgent", {0, 0.5f, 5}, &wood);
  auto& normalTrigger = normal.gameObject().AddComponent<ThudraSlideAndRollTrigger3D>();
  auto& urgentTrigger = urgent.gameObject().AddComponent<ThudraSlideAndRollTrigger3D>();
  urgentTrigger.SetHighPriority(true);
  int normalRecords = 0, urgentRecords = 0;
  normalTrigger.OnTriggered.Subscribe([&](InteractionData, IThudraObject*) { ++normalRecords; });
  urgentTrigger.OnTriggered.Subscribe([&](InteractionData, IThudraObject*) { ++urgentRecords; });
  // Together with Hog this leaves no admission for ordinary contacts, so only a trigger marked as
  // high priority can still get through.
  manager->SetPhysicsInteractionsLimit(1);
  Make("Hog").AddComponent<Hog>();
  StepFixed(5);
  // Both crates get the same speed in each step, which leaves priority as the only difference
  // between them.
  for (int i = 0; i < 20; ++i) {
    normal.SetVelocity({4, normal.Velocity().y, 0});
    urgent.SetVelocity({4, urgent.Velocity().y, 0});
    StepFixed();
  }
  EXPECT_EQ(normalRecords, 0);
  // Twenty pushed steps, with one step of slack.
  EXPECT_GE(urgentRecords, 19);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);
  EXPECT_EQ(BusySources(), 1);
}

TEST_F(OnPhysics, ABodyRestingOnACustomSurfaceSlidesAndRollsEveryStep) {
  engine::GameObject& ground = *scene_->Find("Floor");
  ground.SetTag("CustomSurface");
  SurfaceData common;
  SurfaceManager table;
  table.SetCommonSurface(&common);
  // The common surface leads to a material with tag mask 4, the value each record is expected to
  // carry.
  table.SurfacesTags()[engine::Ref<SurfaceData>(&common)] = &Material("Planks", 4);
  engine::Rigidbody& crate = Crate("Crate", {0, 0.5f, 0}, &wood);
  auto& trigger = crate.gameObject().AddComponent<ThudraSlideAndRollTrigger3D>();
  trigger.SetSurfaceManager(&table);
  // The crate settles before the subscription, so the counts below cover exactly the ten steps
  // that follow.
  StepFixed(20);
  int slides = 0, rolls = 0;
  trigger.OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) {
    (r.InteractionType == InteractionData::InteractionTypeSlide ? slides : rolls) += 1;
    // A record without a mask turns into -1 and fails the comparison, instead of reading an empty
    // optional.
    EXPECT_EQ(r.TagMask.value_or(ThudraTagMask(-1, nullptr)).Value(), 4);
  });
  StepFixed(10);
  EXPECT_EQ(slides, 10);
  EXPECT_EQ(rolls, 10);
  EXPECT_EQ(BusySources(), 0);  // at rest: below the audio threshold
}

}  // namespace
}  // namespace game::collision_testing
