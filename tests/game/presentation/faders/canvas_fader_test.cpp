/*
 * Tests fades of a canvas group by moving engine time forward with Seconds and reading the alpha,
 * the play's task and the counts of start and end events. The fixture builds a fader on a sleeping
 * object, fills its fields, wakes it and then subscribes the counters. Later tests cover the image
 * tint, which runs beside the fade, and the RenderExtensions helpers that set a group's input
 * flags, start fades or scroll a list. Counters and the group pointer are shared by all faders
 * built within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/scene/world.h"
#include "engine/ui/scroll_rect.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/colorizable_canvas_fader.h"
#include "game/presentation/faders/render_extensions.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

class CanvasFaders : public ::testing::Test, protected FaderFixture {
protected:
  // A fader of a group at `alpha`, fading over `duration` seconds; its starts and ends are counted.
  CanvasFader& Fader(float alpha, float duration, bool ignoreTimeScale = false) {
    // A later call replaces the pointer, so group_ stands for the group of the newest fader.
    group_ = &Group(alpha);
    // The object sleeps while its fields are set, because waking can already act on them, as the
    // change-on-create test shows.
    engine::GameObject& go = Asleep("Fader");
    CanvasFader& fader = go.AddComponent<CanvasFader>();
    SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(group_));
    SetField(fader, "_duration", duration);
    SetField(fader, "_ignoreTimeScale", ignoreTimeScale);
    Wake(go);
    // Subscribed after the wake, so events raised while waking would not be counted.
    Count(fader);
    return fader;
  }
  void Count(CanvasFader& fader) {
    fader.OnStart.Subscribe([this] { ++starts_; });
    fader.OnEnd.Subscribe([this] { ++ends_; });
  }
  engine::Task<> PlayTo(CanvasFader& fader, float target) {
    // Play takes no target of its own, so the target has to be in place before the call.
    fader.TargetAlpha = target;
    return fader.Play();
  }

  engine::ui::CanvasGroup* group_ = nullptr;
  // Adds up over every fader counted in the test; a loop that builds several must reset what it
  // checks.
  int starts_ = 0;
  int ends_ = 0;
};

TEST_F(CanvasFaders, APlayFadesToTheTargetOverTheDurationAndEndsThere) {
  CanvasFader& fader = Fader(0, 1);
  engine::Task<> play = PlayTo(fader, 1);
  // Half of the 1 s duration on a linear fade: 0 + (1 - 0) * 0.5 = 0.5.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.5f);
  EXPECT_TRUE(fader.IsAnimating());
  EXPECT_FALSE(play.IsCompleted());
  Seconds(0.5);
  // Compared exactly, unlike the midpoint: the fade must finish on the target itself and not on a
  // nearby sum of steps.
  EXPECT_EQ(fader.CurrentAlpha(), 1);
  EXPECT_FALSE(fader.IsAnimating());
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
}

// The contract of every fader (duration zero, pauses) is in fader_contract_test.cpp.
TEST_F(CanvasFaders, DurationZeroRaisesOnEndInTheSameCall) {
  CanvasFader& fader = Fader(0, 0);
  engine::Task<> play = PlayTo(fader, 0.7f);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.7f);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(fader.IsAnimating());
}

TEST_F(CanvasFaders, ASecondPlayEndsTheFirstNormallyAndWins) {
  CanvasFader& fader = Fader(0, 1);
  engine::Task<> first = PlayTo(fader, 1);
  Seconds(0.4);
  // The first task completes inside this call. The new fade takes the full 1 s again although it
  // only has 0.4 to cover.
  engine::Task<> second = PlayTo(fader, 0);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.2f);  // from the 0.4 reached, half way down
  Seconds(0.5);
  EXPECT_EQ(fader.CurrentAlpha(), 0);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 2);
}

TEST_F(CanvasFaders, SkipLandsOnTheTargetAndStopHoldsWhereItStandsBothEndingThePlay) {
  struct Case {
    const char* name;
    bool skip;
    float alpha;
  };
  for (const Case& c : {Case{"skip", true, 1}, Case{"stop", false, 0.3f}}) {
    SCOPED_TRACE(c.name);
    // The fixture lives through both rounds, so the end counted for skip would otherwise be added
    // to the one for stop.
    ends_ = 0;
    CanvasFader& fader = Fader(0, 1);
    engine::Task<> play = PlayTo(fader, 1);
    Seconds(0.3);
    c.skip ? fader.Skip() : fader.Stop();
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(ends_, 1);
    // Runs well past the original duration to show that no tween is left: a stopped fade stays at
    // 0.3 and does not climb on to 1.
    Seconds(1);
    EXPECT_FLOAT_EQ(fader.CurrentAlpha(), c.alpha);
  }
}

TEST_F(CanvasFaders, SkipWithNoFadeRunningSetsTheCurrentTarget) {
  CanvasFader& fader = Fader(0, 1);
  fader.TargetAlpha = 0.6f;
  // Setting TargetAlpha alone moves nothing; Skip applies it even though no play was started.
  fader.Skip();
  EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.6f);
}

TEST_F(CanvasFaders, ChangeOnCreateAppliesTheTargetWhenTheObjectWakes) {
  engine::ui::CanvasGroup& group = Group(1);
  engine::GameObject& go = Asleep("Fader");
  CanvasFader& fader = go.AddComponent<CanvasFader>();
  SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
  SetField(fader, "_changeOnCreate", true);
  SetField(fader, "TargetAlpha", 0.25f);
  // The group starts at 1 and neither Play nor a time step follows, so 0.25 can only come from the
  // wake.
  Wake(go);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
}

TEST_F(CanvasFaders, DestroyingTheFaderStopsItsFadeAndItsPlayWithoutAnEnd) {
  CanvasFader& fader = Fader(0, 1);
  engine::Task<> play = PlayTo(fader, 1);
  Seconds(0.3);
  engine::Destroy(fader);  // at the end of the next frame, whose tween step still runs
  Seconds(1);
  // Read through the group, which outlives the fader. The value is the 0.3 reached before plus one
  // last tween step of 0.1.
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.4f);
  EXPECT_TRUE(play.IsCanceled());
  EXPECT_EQ(ends_, 0);
}

// ---------------------------------------------------------------- ColorizableCanvasFader

TEST_F(CanvasFaders, ColorizeTintsTheImageOnItsOwnTween) {
  engine::ui::Image& image = Make("Image").gameObject().AddComponent<engine::ui::Image>();
  group_ = &Group(0);
  engine::GameObject& go = Asleep("Fader");
  auto& fader = go.AddComponent<ColorizableCanvasFader>();
  SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(group_));
  SetField(fader, "_image", engine::Ref<engine::ui::Image>(&image));
  SetField(fader, "_duration", 1.0f);
  Wake(go);
  // Started before the fade and left running when the fade is skipped, which shows that the two do
  // not share a tween.
  engine::Task<> tint = fader.Colorize(engine::Color(0, 0, 0, 1));
  engine::Task<> fade = PlayTo(fader, 1);
  Seconds(0.5);
  fader.Skip();  // the fade only
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_TRUE(fade.IsCompletedSuccessfully());
  // Red goes from 1 to 0 over 1 s, so half way it is 0.5; had Skip reached the tint too, it would
  // already be 0.
  EXPECT_FLOAT_EQ(image.GetColor().r, 0.5f);
  Seconds(0.5);
  EXPECT_EQ(image.GetColor(), engine::Color(0, 0, 0, 1));
  EXPECT_TRUE(tint.IsCompletedSuccessfully());
}

TEST_F(CanvasFaders, ColorizeWithDurationZeroLandsAtTheNextTweenStep) {
  engine::ui::Image& image = Make("Image").gameObject().AddComponent<engine::ui::Image>();
  engine::GameObject& go = Asleep("Fader");
  auto& fader = go.AddComponent<ColorizableCanvasFader>();
  SetField(fader, "_image", engine::Ref<engine::ui::Image>(&image));
  Wake(go);
  engine::Task<> tint = fader.Colorize(engine::Color(1, 0, 0, 1));
  // Unlike a Play of duration zero, the tint does not finish in the call that starts it; the one
  // step below completes it.
  EXPECT_FALSE(tint.IsCompleted());
  engine_->Step(0.1);
  EXPECT_EQ(image.GetColor(), engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(tint.IsCompletedSuccessfully());
}

// ---------------------------------------------------------------- RenderExtensions

TEST_F(CanvasFaders, ActivateCanvasPlaysOnlyWhenTheFaderIsNotAlreadyThere) {
  CanvasFader& fader = Fader(0, 1);
  // The group is already at 0, so no play starts, yet both input flags are still written.
  RenderExtensions::ActivateCanvas(fader, 0, false);  // rests at 0
  EXPECT_EQ(starts_, 0);
  EXPECT_FALSE(group_->Interactable());
  EXPECT_FALSE(group_->BlocksRaycasts());

  RenderExtensions::ActivateCanvas(fader, 1, true);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(fader.TargetAlpha, 1);
  EXPECT_TRUE(group_->Interactable());
  EXPECT_TRUE(group_->BlocksRaycasts());
  Seconds(0.5);
  // The decision looks at where the fader is heading, not at its present alpha of 0.5. Only the
  // flags change, and the running fade reaches 1 on its original schedule.
  RenderExtensions::ActivateCanvas(fader, 1, false);  // already fading to 1: goes on
  EXPECT_EQ(starts_, 1);
  EXPECT_FALSE(group_->Interactable());
  Seconds(0.5);
  EXPECT_EQ(group_->Alpha(), 1);

  RenderExtensions::ActivateCanvas(fader, 0, false);
  EXPECT_EQ(starts_, 2);
  EXPECT_EQ(fader.TargetAlpha, 0);
}

TEST_F(CanvasFaders, ActivateCanvasAwaitableSkipsToTheEndOnCancelAndDoesNothingWhenCancelledBefore) {
  CanvasFader& fader = Fader(0, 1);
  engine::CancellationTokenSource cancelled;
  cancelled.Cancel();
  // A token cancelled beforehand gives a completed task and leaves everything alone: the target
  // stays 0 and the group stays interactable although false was passed.
  engine::Task<> none = RenderExtensions::ActivateCanvasAwaitable(fader, 1, false, cancelled.Token());
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(fader.TargetAlpha, 0);
  EXPECT_TRUE(group_->Interactable());
  EXPECT_EQ(starts_, 0);

  engine::CancellationTokenSource source;
  engine::Task<> show = RenderExtensions::ActivateCanvasAwaitable(fader, 1, false, source.Token());
  // The flags change when the fade starts, not when it ends.
  EXPECT_FALSE(group_->Interactable());
  Seconds(0.3);
  EXPECT_FALSE(show.IsCompleted());
  // Cancelling jumps from 0.3 to the target within this call, and the play counts as ended
  // normally.
  source.Cancel();
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
}

TEST_F(CanvasFaders, ActivateCanvasAwaitablePlaysEvenWhenTheFaderRestsThere) {
  CanvasFader& fader = Fader(1, 1);
  // Alpha and target are both 1 here. ActivateCanvas would start nothing, but the awaitable form
  // plays a full fade, so its caller still gets a start and an end.
  engine::Task<> show = RenderExtensions::ActivateCanvasAwaitable(fader, 1, true);
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(group_->Interactable());
  Seconds(1);
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
}

TEST_F(CanvasFaders, ScrollVerticalToPutsTheFirstChildAtTheTopAndTheLastAtTheBottom) {
  struct Case {
    int children;
    int index;
    float position;
  };
  // The rows fit 1 - index / (children - 1): index 2 of 5 gives 1 - 2/4 = 0.5. A single child
  // would make that divisor zero, so it has its own row, as has an empty list; both expect the
  // top, 1.
  for (const Case& c : {Case{5, 0, 1}, Case{5, 4, 0}, Case{5, 2, 0.5f}, Case{3, 1, 0.5f}, Case{1, 0, 1},
                        Case{0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.index << " of " << c.children);
    engine::GameObject& view = Make("Scroll").gameObject();
    view.AddComponent<engine::ui::RectTransform>().SetSizeDelta({100, 100});
    engine::GameObject& content = Make("Content").gameObject();
    content.transform().SetParent(&view.transform());
    auto& rect = content.AddComponent<engine::ui::RectTransform>();
    // Taller than the view's 100, which leaves 900 to scroll; without an overflow a scroll
    // position would mean little.
    rect.SetSizeDelta({100, 1000});
    for (int i = 0; i < c.children; ++i) Make("Child").SetParent(&content.transform());
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&rect);
    // Starts at a position that no row expects, so a call that did nothing would fail in each of
    // them.
    scroll.SetVerticalNormalizedPosition(0.25f);
    RenderExtensions::ScrollVerticalTo(scroll, c.index);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.position);
  }
}

}  // namespace
}  // namespace game::fader_test
