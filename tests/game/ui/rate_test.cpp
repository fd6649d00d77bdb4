/*
 * Drives the rate dialog and checks what reaches the store, the preferences and the analytics log.
 * Each test builds its own dialog with Make, acts through button clicks or by calling the dialog's
 * parts directly, and where an animation or a waiting task is involved runs engine frames until it
 * has had time to finish. Opened store pages outlive a dialog, so they are counted from a baseline
 * taken when the test begins. TearDown destroys the dialog before the base fixture goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "game/ui/rate/rate_visualizer.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/rate_dialog.h"

namespace game {
namespace {

using testing_support::RateDialog;

class RateTest : public core_test::CoreTest {
protected:
  void TearDown() override {
    // The order matters: the dialog goes first, one frame runs without it, and the base fixture is
    // torn down last.
    dialog_.reset();
    Engine().RunFrames(1);
    CoreTest::TearDown();
  }
  // A second call builds the new dialog before the old one is destroyed, because the assignment
  // replaces the pointer afterwards. References returned earlier dangle from then on.
  RateDialog& Make(const char* platform = "Mobile", float fadeSeconds = 0.2f) {
    dialog_ = std::make_unique<RateDialog>(Asset<PlatformSettings>(platform), "RateUI", fadeSeconds);
    return *dialog_;
  }
  // The store pages opened since the test began.
  std::vector<std::string> Opened() const {
    // The URL list is shared by the whole process, so it is cut at the baseline count. The
    // baseline must not exceed the list's size, or the range would start past its end.
    const auto& urls = engine::Application::OpenedUrls();
    return {urls.begin() + static_cast<long>(urlsBefore_), urls.end()};
  }
  // Stars chosen (0 for none), then the rate button.
  void Rate(int stars) {
    // Star objects are numbered from 0, so four stars means a click on "Stars/Star3".
    if (stars > 0) dialog_->Click("Stars/Star" + std::to_string(stars - 1));
    dialog_->Click("Stars/Rate");
  }
  // Counts 60 frames to a second and rounds to the nearest frame. A sum such as 1.2 + 0.2 + 0.2
  // can land just under 1.6, and plain truncation would then run 95 frames instead of 96.
  void Seconds(double seconds) { Engine().RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  std::unique_ptr<RateDialog> dialog_;
  std::size_t urlsBefore_ = engine::Application::OpenedUrls().size();
};

TEST_F(RateTest, ARatingAboveTheMinimumOpensTheStoreAndEveryRatingEndsThePrompts) {
  for (int rate = 1; rate <= 5; ++rate) {
    SCOPED_TRACE(rate);
    // The previous pass stored 0 under "RateUs"; without this reset the assertion on CanShowRate
    // would fail from the second rating on.
    engine::Prefs::DeleteAll();
    urlsBefore_ = engine::Application::OpenedUrls().size();
    log_->Clear();
    Make();
    // The comparison is strict: with a minimum of 3, a rating of 3 opens nothing and 4 opens the
    // store.
    testing_support::SetField(dialog_->settings, "_minRate", 3);
    ASSERT_TRUE(dialog_->rateUs->CanShowRate());
    dialog_->rateUs->SetRate(rate, "InGame");
    EXPECT_EQ(Opened(), rate > 3 ? std::vector<std::string>{"https://store.example.com/grimfield"}
                                 : std::vector<std::string>{});
    EXPECT_FALSE(dialog_->rateUs->CanShowRate());
    // The default of 1 differs from the expected 0, so a value that was never stored fails the
    // check.
    EXPECT_EQ(engine::Prefs::GetInt("RateUs", 1), 0);
    EXPECT_TRUE(log_->Contains("Analytics: rate_us=InGame"));
    // Once stored, a later start asks no more.
    EXPECT_FALSE(RateUs(dialog_->settings, Asset<PlatformSettings>("Mobile")).CanShowRate());
  }
}

TEST_F(RateTest, PromptsShowOnlyOnMobileWhileTheTuningAllowsThem) {
  struct Case {
    const char* platform;
    bool showRate;
    bool shown;
  };
  // The first case meets both conditions; each of the others breaks one of them, so either alone
  // is seen to suppress the prompt.
  for (const Case& c : {Case{"Mobile", true, true}, Case{"Mobile", false, false}, Case{"PC", true, false}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.showRate ? " allowed" : " not allowed"));
    Make(c.platform);
    // Set after the dialog is built, so the visualizer has to read the setting when the scene
    // ends, not when it is constructed.
    testing_support::SetField(dialog_->settings, "_showRate", c.showRate);
    int shows = 0;
    dialog_->visualizer->OnShowRate.Subscribe([&] { ++shows; });
    engine::Task<> step = dialog_->visualizer->EndGame(EndGameType::EndGame);
    EXPECT_EQ(step.IsCompleted(), !c.shown) << "without a prompt the step ends at once";
    EXPECT_EQ(shows, c.shown ? 1 : 0);
    dialog_.reset();
    Engine().RunFrames(1);
  }
}

TEST_F(RateTest, TheEndOfSceneStepWaitsOnlyForACompletedRun) {
  for (EndGameType type : {EndGameType::Menu, EndGameType::Restart, EndGameType::EndGame}) {
    SCOPED_TRACE(engine::EnumName(type));
    Make();
    engine::Task<> step = dialog_->visualizer->EndGame(type);
    // A menu exit or a restart must not be held up by a prompt, so their steps are complete on
    // return and the source stays "Unknown".
    const bool waits = type == EndGameType::EndGame;
    EXPECT_EQ(step.IsCompleted(), !waits);
    EXPECT_EQ(dialog_->visualizer->Source(), waits ? "EndGame" : "Unknown");
    if (waits) {
      int hides = 0;
      dialog_->visualizer->OnHideRate.Subscribe([&] { ++hides; });
      dialog_->Click("Later");
      // The step resumes with the engine's frames, so it gets two of them before it is expected to
      // be complete.
      Engine().RunFrames(2);
      EXPECT_TRUE(step.IsCompleted());
      EXPECT_EQ(hides, 1);
      EXPECT_TRUE(dialog_->rateUs->CanShowRate()) << "later asks again next time";
    }
    dialog_.reset();
    Engine().RunFrames(1);
  }
}

TEST_F(RateTest, TheThankYouPopUpClosesTheDialogAndBackWaitsForIt) {
  Make();
  int hides = 0;
  dialog_->visualizer->OnHideRate.Subscribe([&] { ++hides; });
  dialog_->visualizer->Open();
  EXPECT_EQ(dialog_->visualizer->Source(), "InGame");
  Rate(4);
  EXPECT_TRUE(dialog_->popUp->IsAnimating());
  EXPECT_EQ(dialog_->popUpText->Term(), "Rate/Thanks");
  dialog_->Click("Later");
  EXPECT_EQ(hides, 0) << "back is ignored during the pop-up";
  Rate(5);  // ignored as well: nothing is stored twice
  EXPECT_EQ(Opened().size(), 1u);
  // The 0.2 s fades are Make's default. Together with the 1.2 s of the pop-up this makes 96
  // frames, and the two extra frames let the dialog close behind it.
  Seconds(1.2 + 0.2 + 0.2);  // fade in, the pop-up's time, fade out
  Engine().RunFrames(2);
  EXPECT_FALSE(dialog_->popUp->IsAnimating());
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(dialog_->rateUs->CanShowRate());
}

TEST_F(RateTest, NoStarShowsTheFailedPopUpAndStoresNothing) {
  Make();
  dialog_->visualizer->Open();
  Rate(0);
  EXPECT_EQ(dialog_->popUpText->Term(), "Rate/Failed");
  EXPECT_TRUE(dialog_->rateUs->CanShowRate());
  EXPECT_FALSE(log_->Contains("rate_us"));
}

TEST_F(RateTest, ASecondPopUpWhileOnePlaysIsDroppedAndPopUpsRunWhilePaused) {
  Make();
  // With scaled time stopped, the pop-up can only progress on unscaled time.
  engine::Time::SetTimeScale(0);
  engine::Task<> first = dialog_->popUp->Animate("A", 0.5f);
  engine::Task<> second = dialog_->popUp->Animate("B", 0.5f);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(dialog_->popUpText->Term(), "A");
  Seconds(0.2);
  EXPECT_EQ(dialog_->popUpFader->CurrentAlpha(), 1);
  // The pop-up needs 0.2 + 0.5 + 0.2 = 0.9 s in all, and 1.2 s have passed by the end of this
  // wait.
  Seconds(1.0);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_EQ(dialog_->popUpFader->CurrentAlpha(), 0);
  // The time scale is global and would stay 0 for later tests. The checks above are EXPECTs, so
  // this line is reached even if one fails.
  engine::Time::SetTimeScale(1);
}

TEST_F(RateTest, TheNeverButtonEndsThePromptsAndClosesTheDialog) {
  Make();
  int hides = 0;
  dialog_->visualizer->OnHideRate.Subscribe([&] { ++hides; });
  dialog_->visualizer->Open();
  dialog_->Click("Never");
  // No frames run after the click: unlike the rating path, no pop-up delays the closing.
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(dialog_->rateUs->CanShowRate());
  EXPECT_EQ(engine::Prefs::GetInt("RateUs", 1), 0);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(RateTest, StarsLightUpToTheOneChosen) {
  Make();
  engine::Sprite lit, unlit;
  testing_support::SetField(*dialog_->stars, "_selectedSprite", engine::Ref<engine::Sprite>(&lit));
  testing_support::SetField(*dialog_->stars, "_defaultSprite", engine::Ref<engine::Sprite>(&unlit));
  // Gives one mark per star from left to right. A sprite is recognised by its address, so anything
  // but the lit one, including none, reads as ".".
  auto sprites = [&] {
    std::string shown;
    for (int i = 0; i < 5; ++i) {
      auto* star = dialog_->root->transform().Find("Stars/Star" + std::to_string(i));
      shown += star->gameObject().GetComponent<engine::ui::Image>()->GetSprite() == &lit ? "*" : ".";
    }
    return shown;
  };
  // Must come before the first sprites() call, which dereferences the Image of each star.
  for (int i = 0; i < 5; ++i)
    dialog_->root->transform().Find("Stars/Star" + std::to_string(i))->gameObject().AddComponent<engine::ui::Image>();
  // Star2 is the third star, so three light up and Selected() gives 3, leaving 0 free to mean no
  // choice.
  dialog_->Click("Stars/Star2");
  EXPECT_EQ(sprites(), "***..");
  EXPECT_EQ(dialog_->stars->Selected(), 3);
  dialog_->Click("Stars/Star0");
  EXPECT_EQ(sprites(), "*....");
  dialog_->stars->DropSelect();
  EXPECT_EQ(sprites(), ".....");
  EXPECT_EQ(dialog_->stars->Selected(), 0);
}

}  // namespace
}  // namespace game
