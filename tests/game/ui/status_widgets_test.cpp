/*
 * Checks the row of lives and the counter of finds, two widgets that fade in, stay for a while and
 * fade out. The tests start a show without awaiting it, advance the clock and read the alpha at
 * chosen moments, so their waits follow from the 0.5 s fades and the stay times set in the
 * fixtures. The row is tested alone first, then behind a visualizer that shows or hides it on page
 * changes, the abduction's end and modal interactions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "game/base/settings/difficulty_data.h"
#include "game/ui/status_widgets.h"
#include "tests/game/ui/ui_fixture.h"
#include "tests/support/game/catch_doubles.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/modal_fixture.h"

namespace game::ui_test {
namespace {

using engine::LogLevel;

class LivesTest : public UiFixture {
protected:
  // A row of `icons` icons made from the template, fading in 0.5 s and staying 1 s.
  LifesUI& Row(int icons) {
    engine::GameObject& row = Object("Lifes");
    CanvasFader& fader = Fader(row, 0.5f);
    engine::GameObject& parent = Object("Icons", &row);
    auto& lifes = row.AddComponent<LifesUI>();
    engine::Template& life = engine_->Content().LoadTemplate("UI/Life");
    std::vector<engine::Ref<SwitchSprite>> made;
    for (int i = 0; i < icons; ++i)
      made.emplace_back(&engine::Instantiate(engine::TemplateRef<SwitchSprite>(&life), &parent.transform()));
    SetField(lifes, "_openAnimation", engine::Ref<CanvasFader>(&fader));
    SetField(lifes, "_lifes", made);
    SetField(lifes, "_lifeTemplate", engine::TemplateRef<SwitchSprite>(&life));
    SetField(lifes, "_parent", engine::Ref<engine::Transform>(&parent.transform()));
    // In milliseconds, while the fader's duration above is in seconds.
    SetField(lifes, "_closingTime", 1000);
    // Alpha() reads through this pointer, so a test has to call Row before it.
    fader_ = &fader;
    return lifes;
  }
  // Per icon: "+" normal, "-" disabled, "." inactive.
  static std::string Icons(const LifesUI& lifes) {
    std::string s;
    for (const auto& icon : lifes.Icons()) {
      engine::Sprite* sprite = icon->GetComponent<engine::ui::Image>()->GetSprite();
      // Inactivity is tested first, so a hidden icon reads "." whatever its sprite. An active icon
      // without a sprite counts as disabled.
      s += !icon->gameObject().ActiveSelf() ? '.' : sprite && sprite->Key() == "UI/Life" ? '+' : '-';
    }
    return s;
  }
  float Alpha() const { return fader_->CurrentAlpha(); }

  CanvasFader* fader_ = nullptr;
};

TEST_F(LivesTest, TheRowGrowsToTheMaximumAndShowsTheLivesLeftForAWhile) {
  engine::ScopedLogCapture log;
  LifesUI& lifes = Row(2);
  // Forget lets the show run on with the frames. The icons are already right before the first
  // frame: two exist, three are added, and three of the five are lit.
  lifes.ShowLifes(3, 5).Forget();
  EXPECT_EQ(Icons(lifes), "+++--");
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "Недостаточно иконок для отображения текущих жизней, недостающие иконки добавлены"));
  for (const auto& icon : lifes.Icons()) EXPECT_EQ(icon->transform().Parent()->gameObject().Name(), "Icons");
  // The fade-in ends at 0.5 s and the stay at 1.5 s, so the alpha is still 1 there. The fade-out
  // is over by 2.0 s, and the last reading comes at 2.1 s.
  Seconds(0.5);
  EXPECT_EQ(Alpha(), 1);
  Seconds(1);
  EXPECT_EQ(Alpha(), 1) << "1 s after the fade-in ended the fade-out starts";
  Seconds(0.6);
  EXPECT_EQ(Alpha(), 0);

  // The row has five icons by now and never gives any back: one is lit, two are disabled and the
  // two beyond the maximum of 3 are switched off.
  lifes.ShowLifes(1, 3).Forget();
  EXPECT_EQ(Icons(lifes), "+--..") << "icons past the maximum are hidden";
}

TEST_F(LivesTest, LivesAboveTheMaximumShowNothing) {
  engine::ScopedLogCapture log;
  LifesUI& lifes = Row(2);
  lifes.ShowLifes(4, 3).Forget();
  // A row that had started to fade in would be at full alpha by now, so 0 means the show was
  // refused from the start.
  Seconds(0.5);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Max lifes must be higher than lifes"));
  EXPECT_EQ(Icons(lifes), "--") << "untouched: the template's icons start without a sprite";
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(LivesTest, ANewerShowRestartsTheStayAndStopHidesTheRow) {
  LifesUI& lifes = Row(3);
  lifes.ShowLifes(3, 3).Forget();
  Seconds(1.2);
  // Alone, the first show would fade out from 1.5 s to 2.0 s. Counting its own fade and stay from
  // 1.2 s, the second holds until 2.7 s, so the row is still full at 2.4 s.
  lifes.ShowLifes(2, 3).Forget();
  Seconds(1.2);
  EXPECT_EQ(Alpha(), 1) << "0.5 s after the first show's stay would have ended";
  lifes.Stop();
  Seconds(0.6);
  EXPECT_EQ(Alpha(), 0);
}

// The visualizer over a run record with 5 lives, the interaction control and a page changer.
class LivesVisualizerTest : public LivesTest {
protected:
  LivesVisualizerTest() : run_(true) {
    SetField(difficulty_, "_lifes", 5);
    // All four levels share one settings object, so the maximum is 5 whichever difficulty the run
    // uses.
    for (const char* level : {"_ghost", "_low", "_medium", "_hard"})
      SetField(run_.difficulty, level, engine::Ref<DifficultySettings>(&difficulty_));
    run_.state.Clear();
    // Set after Clear, which would otherwise wipe it. With the maximum of 5 this gives the "+++--"
    // expected below.
    run_.state.SetLifes(3);
    control_ = std::make_unique<ContinuousControl>(run_.state, catch_, input_, std::vector<IContinuous*>{&modal_},
                                                   run_.platform);
    pages_ = &Object("Pages").AddComponent<UIPageChanger>();
    lifes_ = &Row(5);
    returnButton_ = std::make_unique<SwitchReturnButton>(*control_, returnBehaviour_);
    // Built last, since it takes the row, the return button, the control and the page changer that
    // are created above.
    visualizer_ = std::make_unique<LifesVisualizer>(run_.state, *lifes_, abduction_, *returnButton_, *control_, *pages_);
  }
  ~LivesVisualizerTest() override {
    // Disposal runs in reverse order of construction, so the visualizer lets go of the control and
    // the button before they are disposed of themselves.
    visualizer_->Dispose();
    returnButton_->Dispose();
    control_->Dispose();
  }
  // Raises the page change the page changer raises.
  void Page(GamePageType page) { pages_->OnStateChanged.Raise(page); }

  // The return button needs a behaviour to be constructed with; this one ignores every state, as
  // the tests look at the row alone.
  struct NoButtons : SwitchButtons<SwitchReturnButton::ButtonType> {
    void OnMoveToState(SwitchReturnButton::ButtonType) override {}
  } returnBehaviour_;
  // Declared before run_, whose difficulty levels refer to it, and therefore destroyed after it.
  DifficultySettings difficulty_;
  player_test::RunRecord run_;
  testing_support::FakeCatchPlayer catch_;
  testing_support::FakeAbduction abduction_;
  testing_support::FakeInputSystem input_;
  player_test::FakeContinuous modal_;
  std::unique_ptr<ContinuousControl> control_;
  UIPageChanger* pages_ = nullptr;
  LifesUI* lifes_ = nullptr;
  std::unique_ptr<SwitchReturnButton> returnButton_;
  std::unique_ptr<LifesVisualizer> visualizer_;
};

TEST_F(LivesVisualizerTest, TheRowShowsOnTheGamePageAndAfterTheAbductionOnlyWhenNothingHoldsThePlayer) {
  struct Case {
    const char* name;
    bool abducted, inModal, byPage;
    GamePageType page;
    bool shown;
  };
  // The abducted flag blocks the page route but not the abduction's own end, which shows the row
  // while the flag is still set. For cases not raised by a page, the page value is unused.
  const Case cases[] = {
      {"the game page", false, false, true, GamePageType::Game, true},
      {"another page", false, false, true, GamePageType::Pause, false},
      {"the game page while abducted", true, false, true, GamePageType::Game, false},
      {"the abduction's end", true, false, false, GamePageType::Game, true},
      {"the abduction's end during an interaction with a back", true, true, false, GamePageType::Game, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a hidden row; otherwise a show left over from the case before could
    // pass for a new one.
    lifes_->Stop();
    Seconds(0.6);
    run_.state.SetIsAbducted(c.abducted);
    if (c.inModal) control_->EnterContinious(modal_);
    if (c.byPage)
      Page(c.page);
    else
      abduction_.RaiseAbductAnimationEnd();
    Seconds(0.5);
    EXPECT_EQ(Alpha(), c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(Icons(*lifes_), "+++--");
    }
    // Ends the interaction, so that a case placed after this one would not start with the player
    // still held.
    if (c.inModal) modal_.exit.Raise();
  }
}

TEST_F(LivesVisualizerTest, AModalInteractionHidesTheRow) {
  Page(GamePageType::Game);
  Seconds(0.5);
  control_->EnterContinious(modal_);
  // This ends at 1.1 s, while the stay would have lasted until 1.5 s, so it is the interaction
  // that hid the row and not the timer.
  Seconds(0.6);
  EXPECT_EQ(Alpha(), 0);
}

class CounterTest : public UiFixture {
protected:
  CounterTest() {
    engine::GameObject& go = Object("Counter");
    auto& text = Object("Number", &go).AddComponent<engine::ui::Text>();
    ui_ = &go.AddComponent<CollectableUI>();
    // The fader sits on the counter's own object, because Alpha() looks it up from there.
    SetField(*ui_, "_canvas", engine::Ref<CanvasFader>(&Fader(go, 0.5f)));
    SetField(*ui_, "_number", engine::Ref<engine::ui::Text>(&text));
    SetField(*ui_, "_visibleTime", 2.0f);
  }
  float Alpha() const { return ui_->GetComponent<CanvasFader>()->CurrentAlpha(); }

  CollectableUI* ui_ = nullptr;
};

TEST_F(CounterTest, EachFindShowsTheCountAndANewFindRestartsTheWait) {
  ui_->VisualizeCollecatables(3, 10);
  EXPECT_EQ(ui_->Number(), "3/10");
  Seconds(2);  // faded in, 1.5 s of the wait
  ui_->VisualizeCollecatables(4, 10);
  EXPECT_EQ(ui_->Number(), "4/10");
  // Brings the clock to 4.3 s. The second find came at 2 s, and with 0.5 s of fade and 2 s of wait
  // it holds until 4.5 s; the first would have started fading at 2.5 s.
  Seconds(2.3);
  EXPECT_EQ(Alpha(), 1) << "the fourth find restarted the 2 s wait (the first would have ended at 3 s)";
  Seconds(1.5);
  EXPECT_EQ(Alpha(), 0);
}

}  // namespace
}  // namespace game::ui_test
