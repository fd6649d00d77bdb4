// The menu's page transitions: a view's transition to another, and the gate
// that refuses page moves while a transition animation plays.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "game/ui/menu/menu_transition.h"
#include "game/ui/menu/page_view.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

// Keeps the pages it was asked for in order, so a test can tell a refused move, which leaves no
// entry, from one that was passed on.
class RecordingSwitcher : public IStateSwitcher<PageType> {
public:
  void MoveToState(PageType page) override { moves.push_back(page); }
  std::vector<PageType> moves;
};

class MenuPagesTest : public UiFixture {
protected:
  PageView& View(const std::string& name) { return Object(name).AddComponent<PageView>(); }
  // A fade to alpha 1 over 0.2 s.
  CanvasFader& Animation(const std::string& name) {
    // The short fade gives a transition some frames in which it is still playing, which is when
    // the checks for an unfinished task and a closed gate are made.
    CanvasFader& fader = Fader(Object(name), 0.2f);
    fader.TargetAlpha = 1;
    return fader;
  }
};

TEST_F(MenuPagesTest, TranslateToPlaysTheListedTransitionAndLogsAMissingOne) {
  PageView& main = View("Main");
  PageView& play = View("Play");
  PageView& rate = View("Rate");
  CanvasFader& toPlay = Animation("MainToPlay");
  engine::OrderedMap<engine::Ref<PageView>, engine::Ref<BaseAnimation>> transitions;
  // Only the way from Main to Play is listed. Main to Rate stays without an entry for the second
  // half of the test.
  transitions[engine::Ref<PageView>(&play)] = engine::Ref<BaseAnimation>(&toPlay);
  SetField(main, "_transitions", transitions);

  engine::Task<> move = main.TranslateTo(play);
  EXPECT_FALSE(move.IsCompleted());
  EXPECT_TRUE(engine_->RunUntil([&] { return move.IsCompleted(); }, 60));
  EXPECT_EQ(toPlay.CurrentAlpha(), 1);

  engine::ScopedLogCapture log;
  engine::Task<> missing = main.TranslateTo(rate);
  // A missing transition gives a task that is already complete, so a caller waiting for it is not
  // held up; the log entry ends with the name of the view that was left.
  EXPECT_TRUE(missing.IsCompleted());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, std::string(PageView::kMissingTransition) + "Main"));
}

TEST_F(MenuPagesTest, AnyTransitionThatPlaysHoldsEveryMoveUntilItEnds) {
  CanvasFader& first = Animation("First");
  CanvasFader& second = Animation("Second");
  // The gate watches both animations, and either one closes it: the first refuses Main, the second
  // refuses Settings. Once the playing one has ended, moves pass again.
  MenuTransition transition({&first, &second});
  RecordingSwitcher switcher;
  EXPECT_TRUE(transition.TryTransitTo(switcher, PageType::Play));
  engine::Task<> firstPlay = first.Play();
  EXPECT_FALSE(transition.TryTransitTo(switcher, PageType::Main));
  ASSERT_TRUE(engine_->RunUntil([&] { return firstPlay.IsCompleted(); }, 60));
  EXPECT_TRUE(transition.TryTransitTo(switcher, PageType::Main));
  engine::Task<> secondPlay = second.Play();
  EXPECT_FALSE(transition.TryTransitTo(switcher, PageType::Settings));
  ASSERT_TRUE(engine_->RunUntil([&] { return secondPlay.IsCompleted(); }, 60));
  // The two refused requests are absent here, so a false result also means that the switcher was
  // not called.
  EXPECT_EQ(switcher.moves, (std::vector<PageType>{PageType::Play, PageType::Main}));

  transition.Dispose();  // no longer listens
  // The earlier play ended at alpha 1, so a target of 0 gives this one a real fade to run. It is
  // still playing when the move is accepted.
  first.TargetAlpha = 0;
  first.Play().Forget();
  EXPECT_TRUE(transition.TryTransitTo(switcher, PageType::Rate));
}

}  // namespace
}  // namespace game::ui_test
