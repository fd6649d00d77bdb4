// The contract every fader keeps, one case per fader: a fade of duration zero
// reaches its target in the same call, and during a pause (time scale 0) only a
// fader on unscaled time runs, a scaled one going on once time runs again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/image.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/screen_fade.h"
#include "game/presentation/faders/temporary_fader.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

// One fader, at alpha 0, whose play fades it to 1.
class FaderUnderTest {
public:
  virtual ~FaderUnderTest() = default;
  virtual engine::Task<> Play() = 0;
  virtual float Alpha() const = 0;
};

struct FaderCase {
  const char* name;
  // A fader whose fades take `duration` seconds, on unscaled time when `unscaled`.
  std::function<std::unique_ptr<FaderUnderTest>(FaderFixture&, float duration, bool unscaled)> make;
  float hold;  // seconds the play stays at 1 before it ends
  float rest;  // the alpha its play ends at
};

// A fader component of a new, asleep object, over a new group at alpha 0.
template <class F>
F& OverNewGroup(FaderFixture& fixture) {
  engine::ui::CanvasGroup& group = fixture.Group(0);
  F& fader = fixture.Asleep("Fader").AddComponent<F>();
  SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
  return fader;
}

class Canvas : public FaderUnderTest {
public:
  Canvas(FaderFixture& fixture, float duration, bool unscaled) : fader_(&OverNewGroup<CanvasFader>(fixture)) {
    SetField(*fader_, "_duration", duration);
    SetField(*fader_, "_ignoreTimeScale", unscaled);
    FaderFixture::Wake(fader_->gameObject());
  }
  engine::Task<> Play() override {
    fader_->TargetAlpha = 1;
    return fader_->Play();
  }
  float Alpha() const override { return fader_->CurrentAlpha(); }

private:
  CanvasFader* fader_;
};

// A show, a hold of 1 s and a fade back to 0.
class Temporary : public FaderUnderTest {
public:
  Temporary(FaderFixture& fixture, float duration, bool unscaled) : fader_(&OverNewGroup<TemporaryFader>(fixture)) {
    SetField(*fader_, "_targetAlpha", 1.0f);
    SetField(*fader_, "_returnedAlpha", 0.0f);
    SetField(*fader_, "_fadeDuration", duration);
    SetField(*fader_, "_ignoreTimeScale", unscaled);
    SetField(*fader_, "_targetAlphaTime", 1.0f);
    FaderFixture::Wake(fader_->gameObject());
  }
  engine::Task<> Play() override { return fader_->WaitTemporaryFade(); }
  float Alpha() const override { return fader_->CurrentAlpha(); }

private:
  TemporaryFader* fader_;
};

class Screen : public FaderUnderTest {
public:
  Screen(FaderFixture& fixture, float duration, bool unscaled) : duration_(duration) {
    image_ = &fixture.Make("Image").gameObject().AddComponent<engine::ui::Image>();
    image_->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 0));
    fade_ = std::make_unique<ScreenFade>(*image_, unscaled);
  }
  engine::Task<> Play() override { return fade_->Fade(1, duration_); }
  float Alpha() const override { return image_->Alpha(); }

private:
  float duration_;
  engine::ui::Image* image_;
  std::unique_ptr<ScreenFade> fade_;
};

template <class F>
std::unique_ptr<FaderUnderTest> Make(FaderFixture& fixture, float duration, bool unscaled) {
  return std::make_unique<F>(fixture, duration, unscaled);
}

class FaderContract : public ::testing::TestWithParam<FaderCase>, protected FaderFixture {};

TEST_P(FaderContract, DurationZeroReachesTheTargetInTheSameCall) {
  const FaderCase& c = GetParam();
  std::unique_ptr<FaderUnderTest> fader = c.make(*this, 0, false);
  engine::Task<> play = fader->Play();
  EXPECT_EQ(fader->Alpha(), 1);
  EXPECT_EQ(play.IsCompleted(), c.hold == 0);
  Seconds(c.hold);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(fader->Alpha(), c.rest);
}

TEST_P(FaderContract, OnlyAnUnscaledFaderRunsDuringAPause) {
  const FaderCase& c = GetParam();
  for (bool unscaled : {true, false}) {
    SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
    engine_->SetTimeScale(0);
    std::unique_ptr<FaderUnderTest> fader = c.make(*this, 0.5f, unscaled);
    engine::Task<> play = fader->Play();
    Seconds(0.5 + c.hold / 2);
    EXPECT_EQ(fader->Alpha(), unscaled ? 1 : 0);
    Seconds(1.5 + c.hold);
    EXPECT_EQ(play.IsCompleted(), unscaled);
    engine_->SetTimeScale(1);
    Seconds(1 + c.hold);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(fader->Alpha(), c.rest);
  }
}

INSTANTIATE_TEST_SUITE_P(Faders, FaderContract,
                         ::testing::Values(FaderCase{"CanvasFader", Make<Canvas>, 0, 1},
                                           FaderCase{"TemporaryFader", Make<Temporary>, 1, 0},
                                           FaderCase{"ScreenFade", Make<Screen>, 0, 1}),
                         [](const ::testing::TestParamInfo<FaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::fader_test
