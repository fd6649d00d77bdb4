/*
 * Drives a Pause through page changes, notes and modal interactions, and checks its flag, its
 * event, the engine's time scale and the cursor. The fixture holds the three sources a Pause is
 * built on, while each test makes the Pause itself because the outcome depends on the platform
 * settings. Pages and notes reach it as they happen, but the modal status is only a pair of flags
 * that it has to ask for. The time scale and the cursor belong to the engine and not to the Pause,
 * so every Pause made here is disposed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_manager.h"
#include "engine/scene/world.h"
#include "game/core/pause/pause.h"
#include "tests/support/game/fake_pages.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

// Stands for a modal interaction through two flags. Flipping one tells nobody, so a Pause notices
// it only when something else, such as a page change, makes it look.
class FakeContinuous : public IContinuousStatus {
public:
  bool IsContinuous() const override { return continuous; }
  bool ContinuousShowCursor() const override { return showCursor; }
  void Back() override {}
  bool continuous = false;
  bool showCursor = false;
};

class PauseTest : public core_test::CoreTest {
protected:
  testing_support::FakePageChanger& Pages() { return pages_; }
  // Runs a sequence of steps and returns, after each, "p" (paused) or "r"
  // (running) followed by the number of OnPauseChanged raised so far.
  //   page names: Game, Pause, Settings, Hints, Rate; "open"/"close": a note;
  //   "modal"/"free": a modal interaction starts or ends.
  std::string Run(Pause& pause, const std::vector<std::string>& steps) {
    int changes = 0;
    // Counting starts here, so anything raised while the Pause was being constructed is not in the
    // numbers.
    auto token = pause.OnPauseChanged.Subscribe([&] { ++changes; });
    std::ostringstream out;
    for (const std::string& step : steps) {
      // Any word other than these four must name a GamePageType, because the parsed value is
      // dereferenced at once.
      if (step == "open") notes_.NoteOpened();
      else if (step == "close") notes_.NoteClosed();
      else if (step == "modal") continuous_.continuous = true;
      else if (step == "free") continuous_.continuous = false;
      else Pages().ChangePage(*engine::EnumParse<GamePageType>(step));
      out << (pause.IsPause() ? "p" : "r") << changes << " ";
    }
    // The handler refers to the local counter, so it must not outlive this call.
    pause.OnPauseChanged.Unsubscribe(token);
    return out.str();
  }

  testing_support::FakePageChanger pages_;
  OpenNotes notes_;
  FakeContinuous continuous_;
};

TEST_F(PauseTest, PageNoteAndModalSequences) {
  struct Case {
    const char* platform;
    std::vector<std::string> steps;
    const char* expected;
  };
  // In the fifth row Pause gives p1, modal changes nothing, and Game is ignored because the
  // interaction runs. Ending it does not resume either, as no event follows from it, so p1 remains
  // until the second Game gives r2. Each step prints a trailing space, which the expected texts
  // therefore carry too.
  const Case cases[] = {
      {"Mobile", {"Pause", "Settings", "Game"}, "p1 p1 r2 "},  // settings after pause raises once
      {"Mobile", {"open", "Game", "close"}, "p1 p1 r2 "},       // the game page does not resume over a note
      {"Mobile", {"Pause", "open", "Game", "close"}, "p1 p1 p1 r2 "},
      {"Mobile", {"modal", "Pause", "Game", "free"}, "r0 r0 r0 r0 "},  // page changes during a modal interaction
      {"Mobile", {"Pause", "modal", "Game", "free", "Game"}, "p1 p1 p1 p1 r2 "},
      {"Mobile", {"modal", "open", "close"}, "r0 p1 r2 "},  // notes pause whatever runs
      {"PC", {"modal", "Pause", "Game"}, "r0 p1 r2 "},      // off mobile the modal interaction does not matter
      {"Mobile", {"Game"}, "r0 "},
  };
  for (const Case& c : cases) {
    std::string trace = c.platform;
    for (const auto& s : c.steps) trace += " " + s;
    SCOPED_TRACE(trace);
    // The status is shared by the rows, and a row such as modal, open, close ends with it still
    // set.
    continuous_.continuous = false;
    Pause pause(Pages(), &continuous_, notes_, Asset<PlatformSettings>(c.platform));
    EXPECT_EQ(Run(pause, c.steps), c.expected);
    EXPECT_EQ(Engine().TimeScale(), pause.IsPause() ? 0.0f : 1.0f);
    // Without this the Pause of one row would still be attached to the sources when the next row
    // uses them.
    pause.Dispose();
  }
}

TEST_F(PauseTest, OffMobileTheCursorIsLockedUnlessTheModalInteractionShowsIt) {
  Pause pause(Pages(), &continuous_, notes_, Asset<PlatformSettings>("PC"));
  EXPECT_EQ(engine::input::Cursor::LockState(), engine::input::CursorLockMode::Locked);
  EXPECT_FALSE(engine::input::Cursor::Visible());
  Pages().ChangePage(GamePageType::Pause);
  EXPECT_EQ(engine::input::Cursor::LockState(), engine::input::CursorLockMode::None);
  EXPECT_TRUE(engine::input::Cursor::Visible());
  // Only the cursor flag is set; IsContinuous stays false. The game therefore resumes on the Game
  // page, and the cursor stays visible all the same.
  continuous_.showCursor = true;
  Pages().ChangePage(GamePageType::Game);
  EXPECT_FALSE(pause.IsPause());
  EXPECT_TRUE(engine::input::Cursor::Visible());
  pause.Dispose();

  // Starts the mobile part from a free cursor, so that a lock set by the mobile Pause would show.
  engine::input::Cursor::SetLockState(engine::input::CursorLockMode::None);
  engine::input::Cursor::SetVisible(true);
  Pause mobile(Pages(), &continuous_, notes_, Asset<PlatformSettings>("Mobile"));
  Pages().ChangePage(GamePageType::Pause);
  EXPECT_EQ(engine::input::Cursor::LockState(), engine::input::CursorLockMode::None);
  mobile.Dispose();
}

TEST_F(PauseTest, WithoutAModalInteractionServiceNoneRuns) {
  // The status may be null, which counts as no interaction running, so the page change pauses even
  // on Mobile.
  Pause pause(Pages(), nullptr, notes_, Asset<PlatformSettings>("Mobile"));
  Pages().ChangePage(GamePageType::Hints);
  EXPECT_TRUE(pause.IsPause());
  pause.Dispose();
}

TEST_F(PauseTest, DisposingAPausedSceneLeavesTheGameRunning) {
  Pause pause(Pages(), &continuous_, notes_, Asset<PlatformSettings>("Mobile"));
  int changes = 0;
  pause.OnPauseChanged.Subscribe([&] { ++changes; });
  notes_.NoteOpened();
  ASSERT_EQ(Engine().TimeScale(), 0.0f);
  pause.Dispose();
  EXPECT_EQ(Engine().TimeScale(), 1.0f);
  EXPECT_FALSE(pause.IsPause());
  // The one change comes from opening the note: Dispose resets the flag and the time scale without
  // raising the event.
  EXPECT_EQ(changes, 1);
  notes_.NoteClosed();  // no longer listening
  Pages().ChangePage(GamePageType::Pause);
  EXPECT_FALSE(pause.IsPause());
}

}  // namespace
}  // namespace game
