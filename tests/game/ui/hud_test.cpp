/*
 * Checks the nine HUD widgets by building a HUD with MakeHud(), raising game events or calling
 * hud_ directly, and comparing State(), a string that gives each widget a 0 or a 1. Modal()
 * prepares the interaction that Start() raises, PickUp() goes through the rig's player, and
 * ShowAll() or HideAll() sets the state an event starts from. The other tests look at single
 * widgets: the interaction button with its name line, the hint flash and the fading buttons. A
 * test that needs a second HUD calls TearDown() and DropRig() before it calls MakeHud() again.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/game/ui/hud_fixture.h"

namespace game::ui_test {
namespace {

using player_test::FakeContinuous;

// A target the interactor reports.
struct Target : IInteractable {
  EntityData* data = nullptr;
  bool available = true, visible = true;
  EntityData* Data() const override { return data; }
  bool IsAvailable() const override { return available; }
  bool IsVisible() const override { return visible; }
  void Interact(Player&) override {}
};

class HudTest : public HudFixture {
protected:
  // Switches on each of the nine widgets that State() lists, so a 1 left after the event means
  // that the event showed the widget or did not touch it.
  void ShowAll() {
    hud_->ShowCrouch();
    hud_->ShowInteraction();
    hud_->ShowDropDutton();
    hud_->ShowApplyButton();
    hud_->ShowBackButton();
    hud_->ShowMovement();
    hud_->ShowHint();
    hud_->ShowPause();
    hud_->EnableLookAt();
  }
  void HideAll() { hud_->HideAll(); }
  // An interaction whose record offers back, action, movement and the camera as asked.
  FakeContinuous& Modal(bool back, bool action, bool move, bool camera) {
    // What counts as offered is a non-null pointer in the record, so the interaction passes its
    // own address for each thing it offers and null for the rest. The camera is a plain flag.
    FakeContinuous& modal = Interaction();
    modal.data.ChangeData(back ? &modal : nullptr, action ? &modal : nullptr, move ? &modal : nullptr, true, true,
                          false, false, camera, false);
    return modal;
  }
  void Start(FakeContinuous& modal) { control_->OnContiniousStart.Raise(modal); }
  void End() { control_->OnContiniousEnd.Raise(); }
  // A failed ASSERT in a void helper returns from the helper alone. The calling test goes on, with
  // the failure recorded.
  void PickUp(bool canActivate) { ASSERT_TRUE(rig_->player->TryReceive(&MakeItem(canActivate))); }
};

TEST_F(HudTest, TheSceneStartsWithTheAimPointHidden) {
  MakeHud();
  EXPECT_EQ(State(), "crouch:0 interact:0 drop:0 apply:0 back:0 move:0 hints:0 pause:0 aim:0");
}

TEST_F(HudTest, EachEventLeavesTheWidgetsAsTheStateTableSays) {
  struct Case {
    const char* name;
    // Runs before ShowAll() or HideAll(), so the widget changes a pick-up causes by itself are
    // overwritten and the player merely holds the item when the event comes.
    std::function<void()> before;  // from every widget shown or every widget hidden
    bool fromShown;
    std::function<void()> event;
    const char* expected;
  };
  auto none = [] {};
  // The starting side matters where an event leaves a widget alone. From everything shown,
  // dropping an item with an action ends with apply:0, while dropping one without an action ends
  // with apply:1, because that drop does not touch the button.
  const Case cases[] = {
      {"modal start offering everything", none, true, [this] { Start(Modal(true, true, true, true)); },
       "crouch:0 interact:1 drop:0 apply:1 back:1 move:1 hints:0 pause:0 aim:1"},
      {"modal start offering nothing", none, true, [this] { Start(Modal(false, false, false, false)); },
       "crouch:0 interact:1 drop:0 apply:0 back:0 move:0 hints:0 pause:0 aim:0"},
      {"modal start offering back and the camera", none, false,
       [this] { Start(Modal(true, false, false, true)); },
       "crouch:0 interact:0 drop:0 apply:0 back:1 move:0 hints:0 pause:0 aim:1"},
      {"permissions changing during the interaction", none, false,
       [this] {
         // The record changes after the start, from back alone to action, movement and camera. The
         // expected string therefore has back:0 next to apply:1, move:1 and aim:1, which the start
         // alone would not give.
         FakeContinuous& modal = Modal(true, false, false, false);
         Start(modal);
         modal.data.ChangeData(nullptr, &modal, &modal, true, true, false, false, true, false);
         control_->OnContiniousChanged.Raise(modal);
       },
       "crouch:0 interact:0 drop:0 apply:1 back:0 move:1 hints:0 pause:0 aim:1"},
      {"modal end with empty hands", none, false, [this] { End(); },
       "crouch:1 interact:0 drop:0 apply:0 back:0 move:1 hints:1 pause:1 aim:1"},
      {"modal end while abducted", none, false,
       [this] {
         // The flag has to be set before End(), as the same event without it brings back crouch,
         // movement, hints, pause and the aim point.
         run_->state.SetIsAbducted(true);
         End();
       },
       "crouch:0 interact:0 drop:0 apply:0 back:0 move:0 hints:0 pause:0 aim:0"},
      {"modal end holding an item with an action", [this] { PickUp(true); }, false,
       [this] { End(); }, "crouch:1 interact:0 drop:1 apply:1 back:0 move:1 hints:1 pause:1 aim:1"},
      {"modal end holding an item without one", [this] { PickUp(false); }, true,
       [this] { End(); }, "crouch:1 interact:1 drop:1 apply:0 back:0 move:1 hints:1 pause:1 aim:1"},
      {"catch", none, true, [this] { catch_.RaiseCatch(); },
       "crouch:0 interact:0 drop:0 apply:0 back:0 move:0 hints:0 pause:0 aim:0"},
      {"pick-up of an item with an action", none, false, [this] { PickUp(true); },
       "crouch:0 interact:0 drop:1 apply:1 back:0 move:0 hints:0 pause:0 aim:0"},
      {"pick-up of an item without one", none, false, [this] { PickUp(false); },
       "crouch:0 interact:0 drop:1 apply:0 back:0 move:0 hints:0 pause:0 aim:0"},
      {"drop of an item with an action", [this] { PickUp(true); }, true,
       [this] { rig_->player->DropItem(); },
       "crouch:1 interact:1 drop:0 apply:0 back:1 move:1 hints:1 pause:1 aim:1"},
      {"drop of an item without one", [this] { PickUp(false); }, true,
       [this] { rig_->player->DropItem(); },
       "crouch:1 interact:1 drop:0 apply:1 back:1 move:1 hints:1 pause:1 aim:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHud();
    c.before();
    if (c.fromShown)
      ShowAll();
    else
      HideAll();
    c.event();
    Frames(1);
    EXPECT_EQ(State(), c.expected);
    // Each case needs its own HUD and player, or an item picked up in one would still be held in
    // the next. The framework calls TearDown() once more after the last case, so it has to bear a
    // second call.
    TearDown();
    DropRig();
  }
}

TEST_F(HudTest, TheTargetShowsItsIconAndNameAsFarAsItCanBeUsedAndSeen) {
  EntityData named, iconed;
  SetField(named, "_name", engine::localization::LocalizedString("Items/Apple"));
  SetField(iconed, "_name", engine::localization::LocalizedString("Items/Key"));
  SetField(iconed, "_interactionIcon", engine::Ref<engine::Sprite>(&ownIcon_));
  struct Case {
    const char* name;
    EntityData* data;
    bool available, visible;
    bool button;
    engine::Sprite* icon;  // when the button shows
    const char* view;
  };
  // The button follows availability and the name line follows visibility, each without regard to
  // the other. An available target that is not visible has the button with the default icon and an
  // empty line; a visible one that is not available has the name and no button.
  const Case cases[] = {
      {"its own icon", &iconed, true, true, true, &ownIcon_, "Items/Key"},
      {"data without an icon", &named, true, true, true, &defaultIcon_, "Items/Apple"},
      {"visible but not available", &named, false, true, false, nullptr, "Items/Apple"},
      {"available but not visible", &named, true, false, true, &defaultIcon_, ""},
      {"no data", nullptr, true, true, true, &defaultIcon_, ""},
  };
  MakeHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target target;
    target.data = c.data;
    target.available = c.available;
    target.visible = c.visible;
    interactor_->OnGetInSight.Raise(target);
    EXPECT_EQ(interact_->IsActive(), c.button);
    if (c.button) {
      EXPECT_EQ(interact_->GetComponent<engine::ui::Image>()->GetSprite(), c.icon);
    }
    EXPECT_EQ(lines_.view, c.view);
    // Losing sight of the target clears both the button and the line, so the next case cannot pass
    // on what this one left behind.
    interactor_->OnGetOutSight.Raise(target);
    EXPECT_FALSE(interact_->IsActive());
    EXPECT_EQ(lines_.view, "");
  }
  // The same object is raised twice, first unavailable and then available, so the button must come
  // from the update event and not from a new target coming into sight.
  Target target;
  target.available = false;
  interactor_->OnGetInSight.Raise(target);
  target.available = true;
  interactor_->OnIteractableUpdated.Raise(target);
  EXPECT_TRUE(interact_->IsActive()) << "a change of the same target's availability";
}

TEST_F(HudTest, ASecondHintWithinTheVisibleTimeRestartsTheFlash) {
  MakeHud();
  journal_->visualizer->OnHintChanged.Raise();
  EXPECT_EQ(flashImage_->GetSprite(), &newHintSprite_);
  // At 60 frames a second, the second hint comes at 0.6 s and the next check at 1.2 s. The last
  // check is at 1.7 s, which is 1.1 s after the second hint, and by then the flash must be over.
  // Without a restart it would have ended by 1.2 s as well.
  Frames(36);  // 0.6 s
  journal_->visualizer->OnHintChanged.Raise();
  Frames(36);
  EXPECT_EQ(flashImage_->GetSprite(), &newHintSprite_) << "1.2 s after the first hint, 0.6 s after the second";
  Frames(30);
  EXPECT_EQ(flashImage_->GetSprite(), &hintSprite_);
  journal_->visualizer->OnHintChanged.Raise();
  control_->OnContiniousStart.Raise(Interaction());
  EXPECT_EQ(flashImage_->GetSprite(), &hintSprite_) << "a modal interaction hides the hints button and its flash";
}

TEST_F(HudTest, TheFlashPlaysItsOwnAnimationOffMobile) {
  MakeHud(true);
  EXPECT_EQ(flash_->AnimationName(), "");
  TearDown();
  DropRig();
  MakeHud(false);
  EXPECT_EQ(flash_->AnimationName(), "FlashPC");
}

TEST_F(HudTest, ADisposedFadingButtonIgnoresLaterCalls) {
  MakeHud();
  // The buttons' objects outlive the service, so calls can still reach them. After the disposal
  // Enable() must not activate the button and SetEnabledSprite() must not give its image a sprite.
  service_->Dispose();
  service_.reset();
  crouch_->Enable();
  crouch_->SetEnabledSprite();
  EXPECT_FALSE(crouch_->IsActive());
  EXPECT_EQ(crouch_->GetComponent<engine::ui::Image>()->GetSprite(), nullptr);
  EXPECT_FALSE(aim_->ActiveSelf());
}

TEST_F(HudTest, AFadingButtonOnAnInactiveObjectKeepsItsState) {
  MakeHud();
  hud_->ShowInteraction();
  // The hide arrives while the object is inactive and is dropped, not kept for later: once the
  // object is active again the button still counts as shown.
  interact_->gameObject().SetActive(false);
  hud_->HideInteraction();
  interact_->gameObject().SetActive(true);
  EXPECT_TRUE(interact_->IsActive());
}

}  // namespace
}  // namespace game::ui_test
