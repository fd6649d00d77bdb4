/*
 * Checks how messages reach the view, dialog and system lines through Messenger and
 * MessageBehaviour, and when they leave again. The dialog line runs on a timer and has a pad and
 * the Dialog() flag that go with it, while the other two lines stay until they are hidden. The
 * tests move time on with Seconds() and read a line with Shown(), which needs the 0.2 s fade to be
 * over. The terms Line/A and Line/B give the texts "Hello" and "Bye".
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ui/message_behaviour.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

using engine::localization::LocalizedString;

// The three lines (fading in 0.2 s to 1 and out to 0), the two pads and the
// messenger over them.
class MessageLinesTest : public UiFixture {
protected:
  MessageLinesTest() {
    for (const char* name : {"View", "Dialog", "System"}) {
      engine::GameObject& go = Object(name);
      auto& text = go.AddComponent<engine::ui::Text>();
      auto& localize = go.AddComponent<engine::localization::Localize>();
      // The callback captures text and localize by reference, so it has to run within this loop
      // pass.
      lines_[name] = &Woken<SwitchText>(go, [&](SwitchText& line) {
        SetField(line, "_text", engine::Ref<engine::ui::Text>(&text));
        SetField(line, "_localize", engine::Ref<engine::localization::Localize>(&localize));
        SetField(line, "_duration", 0.2f);
      });
    }
    dialogPad_ = &Pad("DialogPad", 0.2f);
    systemPad_ = &Pad("SystemPad", 0.2f);
    behaviour_ = &Object("Messages").AddComponent<MessageBehaviour>();
    SetField(*behaviour_, "_viewMessage", engine::Ref<SwitchText>(lines_["View"]));
    SetField(*behaviour_, "_dialogMessage", engine::Ref<SwitchText>(lines_["Dialog"]));
    SetField(*behaviour_, "_systemMessage", engine::Ref<SwitchText>(lines_["System"]));
    SetField(*behaviour_, "_dialogPad", engine::Ref<SwitchButtonFade>(dialogPad_));
    SetField(*behaviour_, "_systemPad", engine::Ref<SwitchButtonFade>(systemPad_));
    messenger_ = std::make_unique<Messenger>(*behaviour_);
  }
  // The messenger is disposed of here, while the behaviour it was built on still exists.
  ~MessageLinesTest() override { messenger_->Dispose(); }

  // What a line shows: its text when it is faded in, "" when faded out.
  std::string Shown(const char* line) {
    engine::ui::Text& text = *lines_[line]->GetComponent<engine::ui::Text>();
    // The comparison with 1 and 0 is exact, so a line caught in the middle of a fade gives
    // "fading" and fails a check for either end state.
    if (text.Alpha() == 1) return text.GetText();
    return text.Alpha() == 0 ? "" : "fading";
  }

  std::map<std::string, SwitchText*> lines_;
  SwitchButtonFade* dialogPad_ = nullptr;
  SwitchButtonFade* systemPad_ = nullptr;
  MessageBehaviour* behaviour_ = nullptr;
  std::unique_ptr<Messenger> messenger_;
};

TEST_F(MessageLinesTest, OnlyTheLastSubtitlesTimerHidesTheDialogLine) {
  messenger_->ShowDialogMessage(LocalizedString("Line/A"), 2);
  Seconds(1);
  EXPECT_EQ(Shown("Dialog"), "Hello");
  messenger_->ShowDialogMessage(LocalizedString("Line/B"), 2);
  // The first subtitle's timer would end at 2 s and the second's ends at 3 s. At 2.5 s the line
  // must still stand; the next check, at 3.3 s, leaves room for the fade from 3 to 3.2 s.
  Seconds(1.5);  // 2.5 s after the first
  EXPECT_EQ(Shown("Dialog"), "Bye");
  EXPECT_TRUE(messenger_->Dialog());
  EXPECT_TRUE(dialogPad_->IsActive());
  Seconds(0.8);  // 2.3 s after the second, its fade-out done
  EXPECT_EQ(Shown("Dialog"), "");
  EXPECT_FALSE(messenger_->Dialog());
  EXPECT_FALSE(dialogPad_->IsActive());
}

TEST_F(MessageLinesTest, ASubtitleWithoutTextChangesNothing) {
  // None of these terms yields a text to show. The request must then leave the running subtitle
  // alone, both its text and its timer.
  for (const char* term : {"Line/Empty", "Line/None", "Line/Missing", ""}) {
    SCOPED_TRACE(term);
    messenger_->ShowDialogMessage(LocalizedString("Line/A"), 1);
    Seconds(0.5);
    messenger_->ShowDialogMessage(LocalizedString(term), 5);
    EXPECT_EQ(Shown("Dialog"), "Hello");
    EXPECT_TRUE(messenger_->Dialog());
    // The time is now 1.3 s, past the first subtitle's 1 s and its fade. Had the 5 s of the second
    // request been taken over, the dialog would still be on.
    Seconds(0.8);  // the first subtitle's timer still runs
    EXPECT_FALSE(messenger_->Dialog());
    EXPECT_EQ(Shown("Dialog"), "");
  }
}

TEST_F(MessageLinesTest, HidingTheDialogEndsItAtOnceAndItsTimerNoLongerActs) {
  messenger_->ShowDialogMessage(LocalizedString("Line/A"), 1);
  Seconds(0.5);
  messenger_->HideDialogMessage();
  // The flag and the pad change within the call, while the text still needs its fade, hence the
  // wait before the line is read.
  EXPECT_FALSE(messenger_->Dialog());
  EXPECT_FALSE(dialogPad_->IsActive());
  Seconds(0.3);
  EXPECT_EQ(Shown("Dialog"), "");
  messenger_->ShowDialogMessage(LocalizedString("Line/B"), 1);
  // The second subtitle starts at 0.8 s and this is 1.5 s. The hidden one would have ended at 1 s,
  // so its timer, if still alive, would have closed the new dialog by now.
  Seconds(0.7);  // past the first subtitle's end
  EXPECT_TRUE(messenger_->Dialog());
  EXPECT_EQ(Shown("Dialog"), "Bye");
}

TEST_F(MessageLinesTest, ThePauseHoldsTheSubtitleTimer) {
  engine_->SetTimeScale(0);
  messenger_->ShowDialogMessage(LocalizedString("Line/A"), 1);
  // Five seconds at time scale 0 use up nothing of the 1 s timer. After the pause it still runs
  // for its full length: on at 0.9 s, off at 1.1 s.
  Seconds(5);
  EXPECT_TRUE(messenger_->Dialog());
  engine_->SetTimeScale(1);
  Seconds(0.9);
  EXPECT_TRUE(messenger_->Dialog());
  Seconds(0.2);
  EXPECT_FALSE(messenger_->Dialog());
}

TEST_F(MessageLinesTest, TheViewAndSystemLinesStayUntilHiddenAndADisabledViewIgnoresShows) {
  messenger_->ShowViewMessage(LocalizedString("Line/A"));
  messenger_->ShowSystemMessage(LocalizedString("Line/B"));
  Seconds(10);
  EXPECT_EQ(Shown("View"), "Hello");
  EXPECT_EQ(Shown("System"), "Bye");
  EXPECT_TRUE(systemPad_->IsActive());
  // An empty text acts as a hide for the view line, unlike the dialog line, where a subtitle
  // without text is ignored.
  messenger_->ShowViewMessage(LocalizedString());
  messenger_->HideSystemMessage();
  Seconds(0.3);
  EXPECT_EQ(Shown("View"), "") << "an empty text fades the view line out";
  EXPECT_EQ(Shown("System"), "");
  EXPECT_FALSE(systemPad_->IsActive());

  behaviour_->Disable();
  messenger_->ShowViewMessage(LocalizedString("Line/B"));
  Seconds(0.3);
  EXPECT_EQ(Shown("View"), "");
  behaviour_->Enable();
  // The line is shown again while enabled, so that there is something to hide after the second
  // Disable(). The earlier show, made while disabled, left it empty.
  messenger_->ShowViewMessage(LocalizedString("Line/B"));
  Seconds(0.3);
  behaviour_->Disable();
  messenger_->HideViewMessage();
  Seconds(0.3);
  EXPECT_EQ(Shown("View"), "") << "hides act while disabled";
}

TEST_F(MessageLinesTest, AMessageSenderUsesItsOwnTimeOrTheDefault) {
  VisualSettings visual;  // 3.5 s by default
  struct Case {
    bool overrideTime;
    double shownUntil;
  };
  // Each case checks 0.1 s before and 0.1 s after the expected end: 0.9 and 1.1 s with the
  // sender's own time, 3.4 and 3.6 s with the default. The sender's own time is 1 s in both, so
  // the flag alone makes the difference.
  for (Case c : {Case{true, 1}, Case{false, 3.5}}) {
    SCOPED_TRACE(c.overrideTime);
    auto& sender = Object("Sender").AddComponent<MessageSender>();
    SetField(sender, "_overrideTime", c.overrideTime);
    SetField(sender, "_visualizationTime", 1.0f);
    sender.Construct(*messenger_, visual);
    sender.ShowMessage(LocalizedString("Line/A"));
    Seconds(c.shownUntil - 0.1);
    EXPECT_TRUE(messenger_->Dialog());
    Seconds(0.2);
    EXPECT_FALSE(messenger_->Dialog());
  }
}

}  // namespace
}  // namespace game::ui_test
