/*
 * Tests a fader that raises a canvas group's alpha, holds it and lowers it again while an animator
 * is enabled, and the getter that supplies the opacity limiting that alpha. Fader() assembles the
 * component with its group and animator; the tests then step time and read the alpha, the animator
 * and the cycle's task. The task tells how a cycle ended: completed after a full run, canceled
 * when a new request or destruction hits it during the hold.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/platform/prefs.h"
#include "game/base/string_keys.h"
#include "game/core/settings/settings_transparency_getter.h"
#include "game/presentation/faders/temporary_fader.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

// Cycles of 0.5 s fades around a 1 s hold, from 0 to 1 and back, with an animator
// that runs only during the display. The contract of every fader (duration zero,
// pauses) is in fader_contract_test.cpp.
class TemporaryFaders : public ::testing::Test, protected FaderFixture {
protected:
  TemporaryFader& Fader(float fadeDuration = 0.5f, bool ignoreTimeScale = false, SecondaryOptions* options = nullptr) {
    group_ = &Group(0);
    engine::GameObject& go = Asleep("Indicator");
    animator_ = &go.AddComponent<engine::Animator>();
    // Off from the start, so that an animator found enabled later was switched on by the fader.
    animator_->SetEnabled(false);
    auto& fader = go.AddComponent<TemporaryFader>();
    SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(group_));
    SetField(fader, "_targetAlpha", 1.0f);
    SetField(fader, "_returnedAlpha", 0.0f);
    SetField(fader, "_fadeDuration", fadeDuration);
    SetField(fader, "_ignoreTimeScale", ignoreTimeScale);
    SetField(fader, "_targetAlphaTime", 1.0f);
    SetField(fader, "_withAnimator", true);
    SetField(fader, "_animator", engine::Ref<engine::Animator>(animator_));
    // The getter is injected and linked before the object wakes. Without options the fader rises
    // to its own target alpha of 1.
    if (options) {
      auto& getter = go.AddComponent<SettingsTransparencyGetter>();
      getter.Construct(options);
      SetField(fader, "_useSettingTransparency", true);
      SetField(fader, "_transparencyGetter", engine::Ref<SettingsTransparencyGetter>(&getter));
    }
    Wake(go);
    return fader;
  }

  // Both are set by Fader() and belong to their game objects; they are null until it has been
  // called.
  engine::ui::CanvasGroup* group_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

TEST_F(TemporaryFaders, ACycleShowsHoldsAndFadesBackWithTheAnimatorOnMeanwhile) {
  TemporaryFader& fader = Fader();
  engine::Task<> cycle = fader.WaitTemporaryFade();
  EXPECT_TRUE(animator_->Enabled());
  Seconds(0.2);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.4f);
  EXPECT_TRUE(fader.IsAnimating());
  Seconds(1.3);  // shown, then held for 1 s
  EXPECT_EQ(fader.CurrentAlpha(), 1);
  // The fade back began at 1.5 s, so this step covers 0.2 of its 0.5 s: 1 - 0.2 / 0.5 = 0.6.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.6f);
  EXPECT_FALSE(cycle.IsCompleted());
  Seconds(0.3);
  EXPECT_EQ(fader.CurrentAlpha(), 0);
  EXPECT_FALSE(animator_->Enabled());
  EXPECT_FALSE(fader.IsAnimating());
  EXPECT_TRUE(cycle.IsCompletedSuccessfully());
}

TEST_F(TemporaryFaders, TheHudOpacityClampsTheShownAlphaAndANewCycleStartsFromTheAlphaReached) {
  Options options;
  // Lower than the target alpha of 1, so this value becomes the peak of the cycle. The fade back
  // then gives 0.3 * (1 - 0.2 / 0.5) = 0.18.
  options.options.Opacity = 0.3f;
  TemporaryFader& fader = Fader(0.5f, false, &options.options);
  engine::Task<> first = fader.WaitTemporaryFade();
  Seconds(1.5);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.3f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.18f);  // on the way back
  fader.TemporaryFade();
  EXPECT_TRUE(first.IsCompleted());  // it leaves the alpha to the new cycle
  Seconds(0.2);
  // The new rise spends the full 0.5 s on the shorter distance: 0.18 + 0.12 * 0.4 = 0.228.
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.228f);  // from 0.18 up to 0.3
  Seconds(1.3);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.3f);  // held again
  // The end of the replaced cycle must not switch off the animator that the new one is using.
  EXPECT_TRUE(animator_->Enabled());
  Seconds(0.5);
  EXPECT_EQ(fader.CurrentAlpha(), 0);
  EXPECT_FALSE(animator_->Enabled());
}

TEST_F(TemporaryFaders, ANewCycleDuringTheHoldCancelsTheOldOneAndHoldsAgain) {
  TemporaryFader& fader = Fader();
  engine::Task<> first = fader.WaitTemporaryFade();
  Seconds(1);
  // At 1 s the first cycle is halfway through its hold, which lasts from 0.5 s to 1.5 s, and the
  // new request cancels that wait.
  engine::Task<> second = fader.WaitTemporaryFade();
  EXPECT_TRUE(first.IsCanceled());
  // The new cycle takes its whole 1.5 s before fading even though the alpha is already 1, and
  // reaches 0 half a second later.
  Seconds(1.5);  // the old cycle would have faded back by now
  EXPECT_EQ(fader.CurrentAlpha(), 1);
  Seconds(0.5);
  EXPECT_EQ(fader.CurrentAlpha(), 0);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
}

TEST_F(TemporaryFaders, DisposedItIgnoresRequestsWhileARunningCycleStillLandsOnTheReturnedAlpha) {
  TemporaryFader& fader = Fader();
  engine::Task<> cycle = fader.WaitTemporaryFade();
  Seconds(1);
  // Disposal does not cut the hold short: it runs out at 1.5 s, so the caller's task still
  // completes and the animator is switched off.
  fader.Dispose();
  Seconds(0.5);
  EXPECT_EQ(fader.CurrentAlpha(), 0);  // no fade back: at once, after the hold
  EXPECT_FALSE(animator_->Enabled());
  EXPECT_TRUE(cycle.IsCompletedSuccessfully());

  // After disposal both entry points do nothing. The awaitable one returns a task that is already
  // completed, so its caller is not left waiting.
  fader.TemporaryFade();
  engine::Task<> ignored = fader.WaitTemporaryFade();
  EXPECT_TRUE(ignored.IsCompletedSuccessfully());
  Seconds(0.5);
  EXPECT_EQ(fader.CurrentAlpha(), 0);
  EXPECT_FALSE(animator_->Enabled());
}

TEST_F(TemporaryFaders, DestroyedMidCycleItTouchesNothingMore) {
  TemporaryFader& fader = Fader();
  engine::Task<> cycle = fader.WaitTemporaryFade();
  Seconds(1);
  // Destroys the component alone. The group sits on another object and keeps the alpha of the
  // hold, even at 3 s, when a full cycle would long have faded back. Unlike disposal, this cancels
  // the task.
  engine::Destroy(fader);
  Seconds(2);
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_TRUE(cycle.IsCanceled());
}

// ---------------------------------------------------------------- SettingsTransparencyGetter

TEST_F(TemporaryFaders, TheHudOpacityComesFromTheOptionsOrTheStoredPreference) {
  auto& getter = Make("Getter").gameObject().AddComponent<SettingsTransparencyGetter>();
  EXPECT_EQ(getter.Opacity(), 1);  // before injection

  // With no options service the getter falls back on the stored preference, or on 0.5 when there
  // is none.
  getter.Construct(nullptr);
  EXPECT_EQ(getter.Opacity(), 0.5f);  // no preference stored
  engine::Prefs::SetFloat(StringKeys::OpacityKey, 0.2f);
  EXPECT_EQ(getter.Opacity(), 0.5f);  // read at injection
  // Only a new injection picks up the stored 0.2.
  getter.Construct(nullptr);
  EXPECT_EQ(getter.Opacity(), 0.2f);

  Options options;
  getter.Construct(&options.options);
  options.options.Opacity = 0.7f;
  EXPECT_EQ(getter.Opacity(), 0.7f);  // the options' live value
}

}  // namespace
}  // namespace game::fader_test
