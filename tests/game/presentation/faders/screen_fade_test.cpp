/*
 * Tests fades of an image's alpha, first through ScreenFade itself and then through
 * SwitchBlackScreen, which adds input blocking by way of the image's raycast target. Time is
 * stepped by hand and easing is linear, so an expected alpha is start + (end - start) * elapsed /
 * duration. Besides full runs, the tests end fades early by Stop, Skip or the opposite switch.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/presentation/faders/screen_fade.h"
#include "game/presentation/faders/switch_black_screen.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

class ScreenFades : public ::testing::Test, protected FaderFixture {
protected:
  engine::ui::Image& Image(float alpha) {
    auto& image = Make("Image").gameObject().AddComponent<engine::ui::Image>();
    // The three colour channels differ from one another, so a fade that overwrote or mixed them
    // would show.
    image.SetColor(engine::Color(0.2f, 0.3f, 0.4f, alpha));
    return image;
  }
};

TEST_F(ScreenFades, AFadeTweensTheAlphaAndKeepsTheColour) {
  engine::ui::Image& image = Image(0);
  ScreenFade fade(image, false);
  engine::Task<> done = fade.Fade(1, 1);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.5f);
  Seconds(0.5);
  EXPECT_EQ(image.GetColor(), engine::Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_TRUE(done.IsCompletedSuccessfully());
}

// The contract of every fader (duration zero, pauses) is in fader_contract_test.cpp.
TEST_F(ScreenFades, AFadeToTheAlphaAlreadyThereEndsAtOnce) {
  engine::ui::Image& image = Image(0.5f);
  ScreenFade fade(image, false);
  engine::Task<> same = fade.Fade(0.5f, 1);
  // Done before any frame is stepped, although a duration of 1 s was asked for.
  EXPECT_TRUE(same.IsCompletedSuccessfully());
  EXPECT_EQ(image.GetColor(), engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
}

TEST_F(ScreenFades, SkipLandsOnTheLastFadesAlphaAndStopHoldsWhereItStands) {
  engine::ui::Image& image = Image(0);
  ScreenFade fade(image, false);
  engine::Task<> first = fade.Fade(1, 1);
  Seconds(0.2);
  // Stop completes the task instead of cancelling it. The fade no longer advances: had it gone on,
  // the next half second would have taken the alpha from 0.2 to 0.7.
  fade.Stop();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.2f);
  engine::Task<> second = fade.Fade(0.8f, 1);
  Seconds(0.2);
  // This fade runs from 0.2 to 0.8 and stands at 0.32 after 0.2 s, when Skip jumps to its end
  // value.
  fade.Skip();
  EXPECT_FLOAT_EQ(image.Alpha(), 0.8f);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
}

// ---------------------------------------------------------------- SwitchBlackScreen

TEST_F(ScreenFades, TheBlackScreenBlocksInputWhileEnabledAndEachSwitchStartsFromTheAlphaReached) {
  // Starts opaque, so that the zero alpha after waking is seen to be the component's work.
  engine::ui::Image& image = Image(1);
  engine::GameObject& go = Asleep("Black");
  auto& cover = go.AddComponent<SwitchBlackScreen>();
  SetField(cover, "_image", engine::Ref<engine::ui::Image>(&image));
  SetField(cover, "_duration", 1.0f);
  SetField(cover, "_fadeIn", 1.0f);
  SetField(cover, "_fadeOut", 0.0f);
  Wake(go);
  EXPECT_EQ(image.Alpha(), 0);
  EXPECT_FALSE(image.RaycastTarget());

  cover.Enable();
  EXPECT_TRUE(image.RaycastTarget());
  Seconds(0.4);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.4f);
  cover.Disable();
  // Input is released with the call itself, while the cover is still visible at 0.4; blocking does
  // not wait for the fade.
  EXPECT_FALSE(image.RaycastTarget());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.2f);  // half way from 0.4 down to 0
  Seconds(0.5);
  EXPECT_EQ(image.Alpha(), 0);
}

TEST_F(ScreenFades, TheBlackScreenHoldsDuringAPause) {
  engine::ui::Image& image = Image(0);
  engine::GameObject& go = Asleep("Black");
  auto& cover = go.AddComponent<SwitchBlackScreen>();
  SetField(cover, "_image", engine::Ref<engine::ui::Image>(&image));
  SetField(cover, "_duration", 1.0f);
  Wake(go);
  engine_->SetTimeScale(0);
  cover.Enable();
  Seconds(1);
  EXPECT_EQ(image.Alpha(), 0);
  // The request made during the pause is kept: once time runs again, the fade takes its full
  // second from 0.
  engine_->SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(image.Alpha(), 1);
}

}  // namespace
}  // namespace game::fader_test
