// The modal-interaction control, the cursor, the pause's view of it and the
// hidden state.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input_manager.h"
#include "game/player/continuous/hide_player.h"
#include "tests/support/game/modal_fixture.h"
#include "tests/support/game/test_doubles.h"

namespace game::player_test {
namespace {

using engine::LogLevel;
using engine::input::Cursor;
using engine::input::CursorLockMode;

// Fixture for the control's tests. Subscribers write into one event log and each check drains it,
// so a step is compared only with the events it caused itself.
class ContinuousTest : public ModalFixture {
protected:
  // Subscribes through control_, so the services have to be made first. The start and change
  // events carry the interaction, which is logged by letter; the end event carries nothing, so
  // "end" cannot tell whose end it was.
  void Record() {
    control_->OnContiniousStart.Subscribe([this](IPermissive& c) { events_.Add("start " + Name(c)); });
    control_->OnContiniousChanged.Subscribe([this](IPermissive& c) { events_.Add("changed " + Name(c)); });
    control_->OnContiniousEnd.Subscribe([this] { events_.Add("end"); });
  }
  // Finds the interaction by address and names it by creation order: the first Interaction() is A,
  // the second B. Both sides are compared as IPermissive pointers because a fake stands for
  // several interfaces. "?" means one that is not in fakes_.
  std::string Name(const IPermissive& c) const {
    for (std::size_t i = 0; i < fakes_.size(); ++i)
      if (static_cast<const IPermissive*>(fakes_[i].get()) == &c) return std::string(1, static_cast<char>('A' + i));
    return "?";
  }
  std::string Events() { return events_.Take(); }
  // Rewrites the whole record with the fake itself in all three interface places, so only the
  // cursor flag differs between calls. The control reports it as a change only while that fake is
  // the current one.
  static void Rewrite(FakeContinuous& c, bool showCursor) {
    c.data.ChangeData(&c, &c, &c, true, true, false, false, false, showCursor);
  }

  testing_support::EventLog events_;
};

// The steps form one story: each starts from the state the previous one left, so their order
// matters and a new step changes what the later ones expect.
TEST_F(ContinuousTest, OneCurrentInteractionThroughStartsInterruptsExitsChangesAndCatches) {
  FakeContinuous& a = Interaction();
  FakeContinuous& b = Interaction();
  MakeServices();
  Record();
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* events;
    FakeContinuous* current;
    const char* warning;
  };
  const Step steps[] = {
      {"a change before any start", [&] { Rewrite(a, false); }, "", nullptr, nullptr},
      {"a start", [&] { a.enter.Raise(); }, "start A", &a, nullptr},
      {"another starts: the first is interrupted", [&] { b.enter.Raise(); }, "start B", &b, "Interrupt continious"},
      {"the interrupted one's own exit", [&] { a.exit.Raise(); }, "", &b, "Interrupted continious end"},
      {"another's change", [&] { Rewrite(a, false); }, "", &b, nullptr},
      {"the current one's change", [&] { Rewrite(b, false); }, "changed B", &b, nullptr},
      {"the same one again", [&] { b.enter.Raise(); }, "start B", &b, "Interrupt continious"},
      {"its exit", [&] { b.exit.Raise(); }, "end", nullptr, nullptr},
      {"a catch ends with none current", [&] { catch_.RaiseCatchAnimationEnd(); }, "end", nullptr, nullptr},
      {"a catch ends during one", [&] { a.enter.Raise(); catch_.RaiseCatchAnimationEnd(); }, "start A, end", nullptr, nullptr},
  };
  // Interrupts are added up over the steps. A gets one when B starts and one from the closing
  // catch; B gets its only one when it starts again while already current.
  int interruptsA = 0, interruptsB = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    log_->Clear();
    const int beforeA = a.interrupts, beforeB = b.interrupts;
    s.act();
    interruptsA += a.interrupts - beforeA;
    interruptsB += b.interrupts - beforeB;
    EXPECT_EQ(Events(), s.events);
    EXPECT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(s.current));
    // The first check looks for the word every expected warning shares, so a step without a
    // warning fails on either of them. The second check then asks for the exact text.
    EXPECT_EQ(log_->Contains(LogLevel::Warning, "continious"), s.warning != nullptr);
    EXPECT_TRUE(!s.warning || log_->Contains(LogLevel::Warning, s.warning));
  }
  EXPECT_EQ(interruptsA, 2);  // by B, by the catch
  EXPECT_EQ(interruptsB, 1);  // by itself
}

TEST_F(ContinuousTest, BackActionAndMoveReachOnlyTheCurrentOneAndActionNotDuringAPause) {
  FakeContinuous& a = Interaction();
  MakeServices();
  // With no current interaction all three calls have to pass quietly and reach nobody.
  control_->Back();
  control_->Action();
  control_->Move(1, 1);
  EXPECT_EQ(a.backs + a.actions + a.moves, 0);
  a.enter.Raise();
  // The values differ from the zeros given to Move() below, so finding -1 and 0.5 in the fake
  // proves that the arguments are not what gets passed on.
  source_.SetValue("MovementForward", -1);
  source_.SetValue("MovementSide", 0.5f);
  Frames(1);
  control_->Move(0, 0);  // the axes are read again from the input service
  EXPECT_EQ(a.lastForward, -1);
  EXPECT_EQ(a.lastSide, 0.5f);
  // A pause holds back only the action: its count stays 0 while back still arrives and makes backs
  // 1. After the pause the same call counts again.
  run_->state.SetIsPause(true);
  control_->Action();
  control_->Back();
  EXPECT_EQ(a.actions, 0);
  EXPECT_EQ(a.backs, 1);
  run_->state.SetIsPause(false);
  control_->Action();
  EXPECT_EQ(a.actions, 1);
  // Without a returnable in its record, back does nothing.
  a.data.ChangeData(nullptr, nullptr, nullptr, true, true, false, false, false, false);
  control_->Back();
  EXPECT_EQ(a.backs, 1);
  EXPECT_FALSE(control_->ContinuousReturnable());
}

// The same steps run on desktop and on mobile. Whether the cursor is free depends on the current
// interaction alone, so an interrupted one that exits late must not lock or free it.
TEST_F(ContinuousTest, TheCursorIsFreeWhileAnInteractionAsksForItOnDesktopOnly) {
  struct Step {
    const char* name;
    std::function<void(FakeContinuous& shows, FakeContinuous& hides, FakeContinuous& alsoShows)> act;
    bool free;
  };
  const Step steps[] = {
      {"one that shows it starts", [](auto& shows, auto&, auto&) { shows.enter.Raise(); }, true},
      {"it exits", [](auto& shows, auto&, auto&) { shows.exit.Raise(); }, false},
      {"one that shows it is interrupted by one that does not", [](auto& shows, auto& hides, auto&) {
         // The first start frees the cursor and the second has to take that back, although the
         // first interaction has not exited yet.
         shows.enter.Raise();
         hides.enter.Raise();
       }, false},
      {"... the interrupted one's exit changes nothing", [](auto& shows, auto&, auto&) { shows.exit.Raise(); }, false},
      {"one that shows it is interrupted by another that does", [](auto& shows, auto&, auto& also) {
         shows.enter.Raise();
         also.enter.Raise();
       }, true},
      {"the current one stops showing it", [](auto&, auto&, auto& also) { Rewrite(also, false); }, false},
      {"and shows it again", [](auto&, auto&, auto& also) { Rewrite(also, true); }, true},
  };
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "mobile" : "desktop");
    // Both lists are emptied so the second round holds just its own three interactions; references
    // from the first round are invalid from here on.
    fakes_.clear();
    interactions_.clear();
    FakeContinuous& shows = Interaction(false, false, true);
    FakeContinuous& hides = Interaction(false, false, false);
    FakeContinuous& also = Interaction(false, false, true);
    MakeServices(mobile);
    // Confined is neither of the two modes the desktop checks expect, so a single write by the
    // mobile control would show.
    Cursor::SetLockState(CursorLockMode::Confined);  // a mark the mobile build never touches
    Cursor::SetVisible(true);
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      s.act(shows, hides, also);
      if (mobile) {
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
      } else {
        EXPECT_EQ(Cursor::LockState(), s.free ? CursorLockMode::None : CursorLockMode::Locked);
        EXPECT_EQ(Cursor::Visible(), s.free);
      }
    }
    // A catch interrupt locks it again.
    catch_.RaiseCatchAnimationEnd();
    // The last step left the cursor free for the third interaction, so on desktop Locked can only
    // come from the catch.
    EXPECT_EQ(Cursor::LockState(), mobile ? CursorLockMode::Confined : CursorLockMode::Locked);
    EndServices();
    DropRig();
  }
}

// Pause and interaction both set the cursor. Resuming may lock it only when no running interaction
// still wants it free.
TEST_F(ContinuousTest, ThePauseSeesTheInteractionAndLeavesItsCursorFreeOnResume) {
  FakeContinuous& showing = Interaction(false, false, true);
  MakeServices();
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);  // the pause locks it when made
  showing.enter.Raise();
  EXPECT_TRUE(control_->IsContinuous());
  pages_->pageChanger->MoveToState(GamePageType::Pause);
  EXPECT_TRUE(pause_->IsPause());
  EXPECT_TRUE(Cursor::Visible());
  pages_->pageChanger->MoveToState(GamePageType::Game);
  EXPECT_FALSE(pause_->IsPause());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);  // still the interaction's
  EXPECT_TRUE(Cursor::Visible());
  // A second pause and resume, now with no interaction running, shows that the free cursor
  // belonged to the interaction and was not simply left over from the pause.
  showing.exit.Raise();
  pages_->pageChanger->MoveToState(GamePageType::Pause);
  pages_->pageChanger->MoveToState(GamePageType::Game);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
}

// The one button has three outcomes: it pauses from the game, resumes from the pause, and during
// an interaction goes to that interaction's back while the page stays on Game.
TEST_F(ContinuousTest, ThePauseButtonGivesBackToARunningInteractionInsteadOfPausing) {
  FakeContinuous& a = Interaction();
  MakeServices();
  Tap("Pause");
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Pause);
  EXPECT_TRUE(pause_->IsPause());
  Tap("Pause");
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Game);
  EXPECT_FALSE(pause_->IsPause());
  a.enter.Raise();
  Tap("Pause");
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Game);
  EXPECT_EQ(a.backs, 1);
}

// Hiding is a single state shared by all the shelters, and entering or leaving it twice is an
// error that throws.
TEST_F(ContinuousTest, TheHiddenStateFollowsShelters) {
  MakeServices();
  FakeShelter a, b;
  HidePlayer hide(abduction_, {&a, &b});
  int enters = 0, exits = 0;
  hide.OnEnter.Subscribe([&] { ++enters; });
  hide.OnExit.Subscribe([&] { ++exits; });

  a.enter.Raise();
  EXPECT_TRUE(hide.IsHid());
  EXPECT_EQ(hide.CurrentShelter(), static_cast<IShelter*>(&a));
  EXPECT_EQ(enters, 1);
  // The exception leaves the handler through Raise() and arrives here. ADD_FAILURE is reached only
  // if nothing was thrown.
  try {
    b.enter.Raise();
    ADD_FAILURE() << "hiding twice";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Trying to hide in a hidden state");
  }
  // The refused second entry must not replace the first shelter.
  EXPECT_EQ(hide.CurrentShelter(), static_cast<IShelter*>(&a));
  a.Interrupt();  // a cut-scene took over: still hidden
  EXPECT_TRUE(hide.IsHid());
  // The player hid in a, yet b's exit ends it. That is why a's own exit below finds nobody hidden
  // and throws.
  b.exit.Raise();  // any shelter's exit shows the player
  EXPECT_FALSE(hide.IsHid());
  EXPECT_EQ(hide.CurrentShelter(), nullptr);
  EXPECT_EQ(exits, 1);
  try {
    a.exit.Raise();
    ADD_FAILURE() << "leaving while not hidden";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Trying to get out of cover without being in cover");
  }

  // Hides once more so the abduction has something to drop. The exit count stays at 1 because this
  // way out does not raise OnExit.
  a.enter.Raise();
  abduction_.RaiseAbductAnimationEnd();  // dropped without events
  EXPECT_FALSE(hide.IsHid());
  EXPECT_EQ(hide.CurrentShelter(), nullptr);
  EXPECT_EQ(exits, 1);
  // After Dispose() a shelter's entry no longer reaches the hidden state; otherwise IsHid() would
  // turn true here.
  hide.Dispose();
  a.enter.Raise();
  EXPECT_FALSE(hide.IsHid());
}

}  // namespace
}  // namespace game::player_test
