/*
 * Exercises a note that fades in on a canvas, waits for its back button and fades out again, and
 * checks when each play of it completes. The fixture wires a fader, a button and the HUD options
 * into the note, and the tests then play, skip, stop or click it. Time moves only when a test
 * steps the engine, so a test steps once before it expects a play to have completed, and longer
 * before it expects a fade to be over.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/presentation/animations/open_lore_object.h"
#include "game/presentation/faders/canvas_fader.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

// A note on a hidden canvas that fades in 0.5 s, with a back button, at HUD opacity 0.4.
class LoreNote : public ::testing::Test, protected FaderFixture {
protected:
  LoreNote() {
    // The canvas starts non-interactable, so a later true can only come from the play.
    group_ = &Group(0);
    group_->SetInteractable(false);
    engine::GameObject& faderObject = Asleep("Fader");
    fader_ = &faderObject.AddComponent<CanvasFader>();
    SetField(*fader_, "_canvas", engine::Ref<engine::ui::CanvasGroup>(group_));
    SetField(*fader_, "_duration", 0.5f);
    // Waking comes after the fields are set, so the fader's start-up already finds its canvas and
    // duration.
    Wake(faderObject);

    engine::GameObject& backObject = Make("Back").gameObject();
    backImage_ = &backObject.AddComponent<engine::ui::Image>();
    backImage_->SetColor(engine::Color(0.9f, 0.8f, 0.7f, 1));
    back_ = &backObject.AddComponent<engine::ui::Button>();
    back_->SetTargetGraphic(backImage_);

    options_.options.Opacity = 0.4f;
    engine::GameObject& noteObject = Asleep("Note");
    note_ = &noteObject.AddComponent<OpenLoreObject>();
    SetField(*note_, "_canvas", engine::Ref<CanvasFader>(fader_));
    SetField(*note_, "_backButton", engine::Ref<engine::ui::Button>(back_));
    note_->Construct(options_.options);
    // Counts one end for each play, not for each Stop or Skip: two plays ended by one Stop give 2.
    note_->OnEnd.Subscribe([this] { ++ends_; });
    Wake(noteObject);
  }

  Options options_;
  engine::ui::CanvasGroup* group_ = nullptr;
  CanvasFader* fader_ = nullptr;
  engine::ui::Image* backImage_ = nullptr;
  engine::ui::Button* back_ = nullptr;
  OpenLoreObject* note_ = nullptr;
  int ends_ = 0;
};

TEST_F(LoreNote, ThePlayShowsTheNoteUntilTheBackButtonClosesItAndEndsThePlay) {
  engine::Task<> play = note_->Play();
  // The HUD opacity 0.4 replaces the image's alpha of 1 and leaves red, green and blue alone. No
  // step is needed for it.
  EXPECT_EQ(backImage_->GetColor(), engine::Color(0.9f, 0.8f, 0.7f, 0.4f));
  EXPECT_TRUE(group_->Interactable());
  // Four times the 0.5 s fade, so what keeps the play running is the wait for the button.
  Seconds(2);
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_FALSE(play.IsCompleted());

  back_->onClick.Invoke();
  EXPECT_FALSE(group_->Interactable());
  engine_->Step(0.1);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
  // With the 0.1 s step above, 0.6 s have passed since the click, enough for the 0.5 s fade-out
  // that outlasts the play.
  Seconds(0.5);
  EXPECT_EQ(group_->Alpha(), 0);
}

TEST_F(LoreNote, SkipEndsThePlayWhileTheNoteStaysOpenForTheBackButton) {
  engine::Task<> play = note_->Play();
  // Only 0.2 s of the 0.5 s fade-in have run, so the alpha of 1 right after Skip shows that it
  // jumps to the end.
  Seconds(0.2);
  note_->Skip();
  EXPECT_EQ(group_->Alpha(), 1);
  engine_->Step(0.1);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 1);
  Seconds(1);
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_TRUE(group_->Interactable());

  // The button still closes the note after its play has ended, without raising OnEnd again.
  back_->onClick.Invoke();
  Seconds(0.5);
  EXPECT_EQ(group_->Alpha(), 0);
  EXPECT_EQ(ends_, 1);
}

TEST_F(LoreNote, TwoPlaysEndTogetherAndADisabledNoteIgnoresTheBackButton) {
  engine::Task<> first = note_->Play();
  engine::Task<> second = note_->Play();
  note_->Stop();
  engine_->Step(0.1);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(ends_, 2);

  engine::Task<> third = note_->Play();
  Seconds(0.5);
  // A disabled note no longer reacts to the click: the canvas stays opaque and the third play
  // stays pending.
  note_->SetEnabled(false);
  back_->onClick.Invoke();
  Seconds(0.5);
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_FALSE(third.IsCompleted());
}

TEST_F(LoreNote, ANoteThatWasNeverInjectedFailsItsPlay) {
  engine::ScopedLogCapture log;
  // This note gets the same fader and button but no Construct call. Its play must come back
  // faulted before it touches the canvas.
  engine::GameObject& go = Asleep("Loose");
  auto& loose = go.AddComponent<OpenLoreObject>();
  SetField(loose, "_canvas", engine::Ref<CanvasFader>(fader_));
  SetField(loose, "_backButton", engine::Ref<engine::ui::Button>(back_));
  Wake(go);
  engine::Task<> play = loose.Play();
  EXPECT_TRUE(play.IsFaulted());
  EXPECT_EQ(group_->Alpha(), 0);
  play = engine::Task<>::CompletedTask();  // the dropped fault is logged
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "OpenLoreObject Loose was never injected"));
}

}  // namespace
}  // namespace game::fader_test
