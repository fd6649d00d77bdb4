// The audio interaction: which records sound, how loud and with which clip,
// continuous sounds that follow their contact, and the pool of sources.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// A record of the given type whose intensity (influence 1) is `intensity`.
InteractionData Record(int type, float intensity, engine::GameObject* self = nullptr, engine::GameObject* other = nullptr) {
  InteractionData r;
  r.InteractionType = type;
  r.Normal = {0, 1, 0};
  r.Velocity = type == InteractionData::InteractionTypeCollision ? Vector3(0, -intensity, 0) : Vector3(intensity, 0, 0);
  r.ThisObject = self;
  r.OtherObject = other;
  r.TagMask = ThudraTagMask(1, nullptr);
  return r;
}

using AudioSounds = CollisionTest;

TEST_F(AudioSounds, QuietRecordsMakeNothingOrAnInvalidResultAndLoudnessFollowsTheRange) {
  ThudraAudioInteraction& audio = Audio();
  EXPECT_EQ(audio.GetInteractionResult(Record(0, 1.9f)), nullptr);
  IInteractionResult* atMin = audio.GetInteractionResult(Record(0, 2));
  ASSERT_NE(atMin, nullptr);
  EXPECT_FALSE(atMin->IsValid());
  EXPECT_FLOAT_EQ(static_cast<AudioInteractionResult*>(atMin)->Volume, 0);
  atMin->Dispose();

  InteractionData half = Record(0, 5.5f);
  half.CompositionValue = 0.5f;
  auto* result = static_cast<AudioInteractionResult*>(audio.GetInteractionResult(half));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsValid());
  EXPECT_GE(result->Volume, 0.5f * 0.9f * 0.5f - 1e-6f);
  EXPECT_LE(result->Volume, 0.5f * 1.1f * 0.5f + 1e-6f);
  EXPECT_FALSE(result->LoopAudio);
  EXPECT_EQ(result->Key(), 0);
  result->Dispose();

  // A simple record has no clip; a slide without its clip is invalid too.
  IInteractionResult* simple = audio.GetInteractionResult(Record(InteractionData::InteractionTypeSimple, 9));
  ASSERT_NE(simple, nullptr);
  EXPECT_FALSE(simple->IsValid());
  simple->Dispose();
}

TEST_F(AudioSounds, CollisionClipsSplitTheRangeAndTheDrawsComeClipVolumePitch) {
  ThudraAudioInteraction& audio = Audio();
  engine::AudioClip* clips[] = {&Clip("Soft"), &Clip("Mid"), &Clip("Loud")};
  audio.SetCollisionAudioClips({clips[0], clips[1], clips[2]});
  const std::pair<float, int> picks[] = {{0.49f, 0}, {0.5f, 1}, {1, 2}, {3, 2}};
  for (auto [n, index] : picks) {
    auto* r = static_cast<AudioInteractionResult*>(audio.GetInteractionResult(Record(0, 2 + 7 * n)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AudioClip, clips[index]) << n;
    r->Dispose();
  }

  // Random mode: the first draw picks the clip, the second the volume, the third the pitch.
  audio.SetCollisionAudioSelectionMode(ThudraAudioInteraction::CollisionAudioClipSelectionMode::Random);
  audio.SetScaleVolumeWithVelocity(false);
  engine::ScopedRandomSource words(std::make_unique<ScriptedSource>(std::vector<std::uint32_t>{0xFFFFFFFFu, 0, 0xFFFFFFFFu}));
  auto* r = static_cast<AudioInteractionResult*>(audio.GetInteractionResult(Record(0, 5)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->AudioClip, clips[2]);
  EXPECT_FLOAT_EQ(r->Volume, 0.9f);
  EXPECT_FLOAT_EQ(r->Pitch, 1.1f);
  r->Dispose();
}

TEST_F(AudioSounds, AOneShotResultIsFreeAtOnceAndItsSourceTheFrameAfterTheClipEnds) {
  ThudraAudioInteraction& audio = Audio();
  ThudraMaterial& wood = AudioMaterial(audio);
  int processed = 0;
  AudioInteractionResult::OnInteractionProcessed().Subscribe([&](AudioInteractionResult&) { ++processed; });
  manager->ProcessInteraction(Record(0, 9), &wood, nullptr);
  EXPECT_EQ(processed, 1);
  EXPECT_EQ(BusySources(), 1);
  AudioInteractionResult* again = nullptr;
  ASSERT_TRUE(manager->TryGetInteractionResultFromPool("AudioInteractionResult", again));
  EXPECT_EQ(manager->CreateInteractionResultPool<AudioInteractionResult>("AudioInteractionResult").Size(), 1u);
  again->Dispose();

  ThudraAudioSource* source = nullptr;
  for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>())
    if (!s->IsAvailable()) source = s;
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->Source()->IsPlaying());
  ASSERT_TRUE(engine_->RunUntil([&] { return !source->Source()->IsPlaying(); }, 100, 0.02));
  // Its clip ended during the last frame: the source freed itself in that frame's update.
  EXPECT_TRUE(source->IsAvailable());
  EXPECT_EQ(BusySources(), 0);
}

TEST_F(AudioSounds, AContinuousSoundFollowsItsRefreshesThenFadesOneStepAtATimeAndIsRetired) {
  ThudraAudioInteraction& audio = Audio();
  audio.RandomVolumeRange() = Range(1, 1);
  audio.RandomPitchRange() = Range(1, 1);
  ThudraMaterial& wood = AudioMaterial(audio);
  engine::GameObject& crate = Make("Crate");
  engine::GameObject& floor = Make("Floor");
  auto slide = [&](float speed) {
    manager->ProcessContinuousInteraction(Record(InteractionData::InteractionTypeSlide, speed, &crate, &floor), &wood,
                                          nullptr);
  };
  slide(2.7f);  // normalised 0.1: volume 0.1
  ASSERT_EQ(BusySources(), 1);
  ThudraAudioSource* source = nullptr;
  for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>())
    if (!s->IsAvailable()) source = s;
  engine::AudioSource& engineSource = *source->Source();
  EXPECT_TRUE(engineSource.Loop());
  EXPECT_NEAR(engineSource.Volume(), 0.5f * 0.1f, 1e-6f);
  for (int i = 0; i < 10; ++i) {
    StepFixed();
    slide(2.7f);
  }
  EXPECT_NEAR(engineSource.Volume(), 0.05f, 1e-6f);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);

  // Unrefreshed: 0.1 falls by 0.02 a step (one fixed step of volume) to 0, then the result is retired.
  const float expected[] = {0.08f, 0.06f, 0.04f, 0.02f, 0.0f};
  StepFixed();  // the step that eases toward the last refresh
  for (float volume : expected) {
    StepFixed();
    EXPECT_NEAR(engineSource.Volume(), 0.5f * volume, 1e-5f);
    EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);
  }
  // Retired once silent: the next step, or one later when rounding left a sliver of volume.
  for (int i = 0; i < 2 && manager->CurrentActiveContinuousInteractionCount() == 1; ++i) StepFixed();
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  EXPECT_FALSE(engineSource.IsPlaying());
  EXPECT_TRUE(source->IsAvailable());
}

TEST_F(AudioSounds, ARefreshAtSpeedTenAimsAQuarterAboveTheBasePitch) {
  ThudraAudioInteraction& audio = Audio();
  ThudraMaterial& wood = AudioMaterial(audio);
  engine::GameObject& crate = Make("Crate");
  engine::GameObject& floor = Make("Floor");
  manager->ProcessContinuousInteraction(Record(InteractionData::InteractionTypeSlide, 5, &crate, &floor), &wood, nullptr);
  AudioInteractionResult* live = nullptr;
  AudioInteractionResult::OnInteractionProcessed().Subscribe([&](AudioInteractionResult& r) { live = &r; });
  StepFixed();
  manager->ProcessContinuousInteraction(Record(InteractionData::InteractionTypeSlide, 5, &Make("Other"), &floor), &wood,
                                        nullptr);
  ASSERT_NE(live, nullptr);  // a second key: a second sound
  float base = live->Pitch;
  InteractionData fast = Record(InteractionData::InteractionTypeSlide, 10, live->OriginalData.ThisObject.Get(),
                                &floor);
  manager->ProcessContinuousInteraction(fast, &wood, nullptr);
  EXPECT_NEAR(live->TargetPitch(), base + 0.25f, 1e-5f);
  EXPECT_EQ(live->AudioSource()->transform().Position(), fast.Point);
}

TEST_F(AudioSounds, WithEverySourceBusyEqualPriorityIsDroppedAndHigherTakesOverTheOldOwnerLettingGo) {
  ThudraAudioInteraction& audio = Audio();
  audio.SetCollisionAudioClips({&Clip("Long", 60)});
  ThudraMaterial& wood = AudioMaterial(audio);
  engine::GameObject& crate = Make("Crate");
  engine::GameObject& floor = Make("Floor");
  for (int i = 0; i < 19; ++i) manager->ProcessInteraction(Record(0, 9), &wood, nullptr);
  // The twentieth source goes to a slide: the last one retrieved, where the next scan starts.
  InteractionData slide = Record(InteractionData::InteractionTypeSlide, 5, &crate, &floor);
  manager->ProcessContinuousInteraction(slide, &wood, nullptr);
  ASSERT_EQ(BusySources(), 20);
  int processed = 0;
  AudioInteractionResult::OnInteractionProcessed().Subscribe([&](AudioInteractionResult&) { ++processed; });

  manager->ProcessInteraction(Record(0, 9), &wood, nullptr);  // priority 0: no source below it
  EXPECT_EQ(processed, 0);

  ThudraAudioSource* slideSource = nullptr;
  for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>())
    if (s->Source()->Loop()) slideSource = s;
  ASSERT_NE(slideSource, nullptr);
  InteractionData urgent = Record(0, 9);
  urgent.PriorityOverride = 1;
  manager->ProcessInteraction(urgent, &wood, nullptr);
  EXPECT_EQ(processed, 1);
  EXPECT_FALSE(slideSource->Source()->Loop());  // the slide's source now plays the hit
  EXPECT_EQ(slideSource->Priority(), 1);

  // The slide lets its source go without stopping it and is retired at once.
  float volume = slideSource->Source()->Volume();
  manager->ProcessContinuousInteraction(slide, &wood, nullptr);
  StepFixed();
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  EXPECT_TRUE(slideSource->Source()->IsPlaying());
  EXPECT_FLOAT_EQ(slideSource->Source()->Volume(), volume);
  EXPECT_FALSE(slideSource->IsAvailable());
}

}  // namespace
}  // namespace game::collision_testing
