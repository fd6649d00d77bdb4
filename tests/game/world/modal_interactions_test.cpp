// The text-entry panel and the scripted animation as modal interactions under
// the interaction control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/world/interactions/modal_interactions.h"
#include "game/world/projectile.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/game/modal_fixture.h"

namespace game::world_test {
namespace {

using engine::LogLevel;
using testing_support::HeldAnimation;

// Each test wires its own interactions, adds them to interactions_ and only then calls
// MakeServices. A new test should keep that order, since the control is driven through control_
// after that point.
class ModalInteractionsTest : public player_test::ModalFixture {
protected:
  // The panel (field, apply and back buttons) behind a fader of 0.2 s.
  InputInteraction& MakeEntry() {
    engine::GameObject& panel = engine_->GetWorld().CreateGameObject("Panel");
    // The panel and the entry both stay inactive until their references are set, so whatever their
    // components do on activation finds the fields filled. The panel is woken before the entry
    // that uses it.
    panel.SetActive(false);
    group_ = &panel.AddComponent<engine::ui::CanvasGroup>();
    fader_ = &panel.AddComponent<CanvasFader>();
    SetField(*fader_, "_canvas", engine::Ref<engine::ui::CanvasGroup>(group_));
    SetField(*fader_, "_duration", 0.2f);
    field_ = &Make(panel, "Field").AddComponent<engine::ui::InputField>();
    apply_ = &Make(panel, "Apply").AddComponent<engine::ui::Button>();
    back_ = &Make(panel, "Back").AddComponent<engine::ui::Button>();
    ui_ = &panel.AddComponent<InputUI>();
    SetField(*ui_, "_input", engine::Ref<engine::ui::InputField>(field_));
    SetField(*ui_, "_applyButton", engine::Ref<engine::ui::Button>(apply_));
    SetField(*ui_, "_backButton", engine::Ref<engine::ui::Button>(back_));
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Entry");
    go.SetActive(false);
    auto& entry = go.AddComponent<InputInteraction>();
    SetField(entry, "_input", engine::Ref<InputUI>(ui_));
    SetField(entry, "_canvas", engine::Ref<CanvasFader>(fader_));
    SetField(entry, "_startInteraction", CountingEvents(starts_));
    SetField(entry, "_applyInput", CountingEvents(applies_));
    SetField(entry, "_wrondInput", CountingEvents(wrongs_));
    SetField(entry, "_endInteraction", CountingEvents(ends_));
    // The brackets make blank texts visible: a single space is recorded as "[ ]", an empty text
    // would be "[]", and "" means that the event never came.
    entry.OnApplyInput.Subscribe([this](const std::string& text) { texts_ += "[" + text + "]"; });
    interactions_.push_back(&entry);
    panel.SetActive(true);
    go.SetActive(true);
    return entry;
  }
  engine::GameObject& Make(engine::GameObject& parent, const char* name) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }
  // The panel shown and playing, the interaction current.
  void Open(InputInteraction& entry) {
    // The 20 frames have to outlast the 0.2 s fade, which the alpha of 1 confirms. A failed ASSERT
    // here leaves this helper but not the calling test, which would go on with a panel that is not
    // open.
    entry.Interact(*rig_->player);
    Frames(20);
    ASSERT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(&entry));
    ASSERT_FLOAT_EQ(group_->Alpha(), 1);
  }

  // MakeEntry fills these pointers, so they are null before it, and a second call in the same test
  // would redirect them to the newer panel.
  engine::ui::CanvasGroup* group_ = nullptr;
  CanvasFader* fader_ = nullptr;
  engine::ui::InputField* field_ = nullptr;
  engine::ui::Button *apply_ = nullptr, *back_ = nullptr;
  InputUI* ui_ = nullptr;
  int starts_ = 0, applies_ = 0, wrongs_ = 0, ends_ = 0;
  std::string texts_;
};

TEST_F(ModalInteractionsTest, AnEmptyTextIsRefusedAndASpaceIsAccepted) {
  InputInteraction& entry = MakeEntry();
  MakeServices();
  Open(entry);
  EXPECT_EQ(starts_, 1);
  EXPECT_FALSE(entry.Permessions().CanReturn());
  // Nothing has been typed yet, so this click applies an empty text. The frames after it give a
  // wrongly started fade-out time to show in the alpha.
  apply_->onClick.Invoke();
  Frames(20);
  EXPECT_EQ(wrongs_, 1);
  EXPECT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(&entry)) << "the panel stays open";
  EXPECT_FLOAT_EQ(group_->Alpha(), 1);
  // One space is enough to be accepted, so the text is neither trimmed before the check nor before
  // it is handed on.
  field_->SetText(" ");
  apply_->onClick.Invoke();
  // No frame runs between the click and these two checks, so the apply event and the text must
  // arrive within the click itself. The end and the faded panel are looked at only after 20 more
  // frames.
  EXPECT_EQ(applies_, 1);
  EXPECT_EQ(texts_, "[ ]");
  Frames(20);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(control_->CurrentContinuous(), nullptr);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0);
}

TEST_F(ModalInteractionsTest, ThePanelsOwnBackEndsTheEntryWithoutAText) {
  InputInteraction& entry = MakeEntry();
  MakeServices();
  Open(entry);
  control_->Back();  // back input: no returnable
  Frames(5);
  EXPECT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(&entry));
  // With a valid text in the field, zero applies shows that the back button discards it, and not
  // that an empty text was refused.
  field_->SetText("name");
  back_->onClick.Invoke();
  Frames(20);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(applies_, 0);
  EXPECT_EQ(texts_, "");
  EXPECT_EQ(control_->CurrentContinuous(), nullptr);
  // The next entry opens again.
  Open(entry);
  EXPECT_EQ(starts_, 2);
}

TEST_F(ModalInteractionsTest, AnInterruptedAnimationsEndIsIgnored) {
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Film");
  HeldAnimation& film = go.AddComponent<HeldAnimation>();
  // The object is put to sleep before the interaction is added, so that it wakes with its
  // animation and events already set.
  go.SetActive(false);
  auto& scripted = go.AddComponent<AnimatableInteraction>();
  scripted.Construct();
  SetField(scripted, "_animation", engine::Ref<BaseAnimation>(&film));
  SetField(scripted, "_startInteraction", CountingEvents(starts_));
  SetField(scripted, "_endInteraction", CountingEvents(ends_));
  go.SetActive(true);
  interactions_.push_back(&scripted);
  player_test::FakeContinuous& other = Interaction();
  MakeServices();
  EXPECT_TRUE(scripted.Permessions().ShowCursor);
  EXPECT_TRUE(scripted.Permessions().CanReturn());
  // Back stops the animation: its end follows.
  scripted.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(&scripted));
  // The test never finishes the film itself, so the end counted here can come only from Back
  // stopping it, and it comes without a frame passing.
  control_->Back();
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(control_->CurrentContinuous(), nullptr);
  // Another interaction interrupts it: its end comes, and the control ignores it.
  scripted.Interact(*rig_->player);
  // Clearing the log first ties the warning below to this interruption and not to the earlier
  // Back.
  log_->Clear();
  other.enter.Raise();
  // The interaction still reports its own end, taking the count from 1 to 2. What the control must
  // not do is treat that late end as the end of the new current interaction, which would clear
  // `other`.
  EXPECT_EQ(ends_, 2);
  EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Interrupted continious end"));
  EXPECT_EQ(control_->CurrentContinuous(), static_cast<IContinuous*>(&other));
  EXPECT_FALSE(film.Running());
}

// The permission flags in the order CanAntagonistWatch, IsAntagonistEnabled,
// IsSoundChanging, CanInteract, CanMoveCamera, ShowCursor, then back, action, move.
std::string Flags(const ContiniousPermissions& p) {
  std::string s;
  // Example: "110110101" has the antagonist watching and enabled, no sound change, interacting and
  // camera allowed, no cursor, then back yes, action no, move yes.
  for (bool b : {p.CanAntagonistWatch, p.IsAntagonistEnabled, p.IsSoundChanging, p.CanInteract, p.CanMoveCamera,
                 p.ShowCursor, p.CanReturn(), p.CanAction(), p.CanMove()})
    s += b ? '1' : '0';
  return s;
}

TEST_F(ModalInteractionsTest, TheSwingsPermissionsFollowTheRide) {
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Swing");
  go.SetActive(false);
  engine::GameObject& seat = Make(go, "Seat");
  auto& seatBody = seat.AddComponent<engine::Rigidbody>();
  seatBody.SetIsKinematic(true);
  Make(go, "CameraTarget");
  Make(go, "Force");
  engine::GameObject& flyer = engine_->GetWorld().CreateGameObject("Projectile");
  flyer.transform().SetPosition({0, 20, 0});
  auto& flyerBody = flyer.AddComponent<engine::Rigidbody>();
  // Without gravity the projectile does not fall and hit something by itself; the landing is
  // raised by hand through OnHit.
  flyerBody.SetUseGravity(false);
  auto& projectile = flyer.AddComponent<Projectile>();
  SetField(projectile, "_body", engine::Ref<engine::Rigidbody>(&flyerBody));
  Make(flyer, "Camera");
  Swing& swing = go.AddComponent<Swing>();
  SetField(swing, "_rigidbody", engine::Ref<engine::Rigidbody>(&seatBody));
  // The points are looked up by child name, so these strings must match the names given to Make
  // above.
  SetField(swing, "_cameraTarget", engine::Ref<engine::Transform>(go.transform().Find("CameraTarget")));
  SetField(swing, "_force", engine::Ref<engine::Transform>(go.transform().Find("Force")));
  SetField(swing, "_projectile", engine::Ref<Projectile>(&projectile));
  SetField(swing, "_projectileCamera", engine::Ref<engine::Transform>(flyer.transform().Find("Camera")));
  int pushes = 0;
  SetField(swing, "_push", CountingEvents(pushes));
  auto& ride = go.AddComponent<SwingInteraction>();
  SetField(ride, "_swing", engine::Ref<Swing>(&swing));
  ride.Construct();
  go.SetActive(true);
  interactions_.push_back(&ride);
  player_test::FakeContinuous& other = Interaction();
  MakeServices();
  swing.Construct(*rig_->cameraMotion, *rig_->player);
  EXPECT_EQ(Flags(ride.Permessions()), "110110101") << "as made";
  // One row: an action, then the state expected right after it. `current` and `available` are not
  // opposites: after the launch the ride is still current while the swing can already be used
  // again.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* flags;
    bool current, available, entered;
  };
  // The rows share one swing and run in order, each starting from the state the previous one left,
  // so moving or removing a row changes what the later ones test.
  const Step steps[] = {
      {"the ride starts", [&] { ride.Interact(*rig_->player); }, "110110011", true, false, true},
      {"back input does nothing", [&] { control_->Back(); }, "110110011", true, false, true},
      {"the movement pushes the swing",
       [&] {
         // The axis value comes from the input source, so the zeros passed to Move do not matter.
         // It is set back to 0 so that no later row pushes the swing.
         source_.SetValue("MovementForward", 1);
         Frames(1);
         control_->Move(0, 0);  // the control reads the axes again
         control_->Move(0, 0);  // pushed: the next one waits
         source_.SetValue("MovementForward", 0);
       },
       "110110011", true, false, true},
      {"the action launches the player", [&] { control_->Action(); }, "010000000", true, true, true},
      {"back input still does nothing", [&] { control_->Back(); }, "010000000", true, true, true},
      {"the projectile lands", [&] { projectile.OnHit.Raise(); }, "010000000", false, true, false},
      {"a new ride rides again", [&] { ride.Interact(*rig_->player); }, "110110011", true, false, true},
      {"launched, then interrupted", [&] { control_->Action(); other.enter.Raise(); }, "010000000", false, true, false},
      {"the ride after an interrupted one", [&] { ride.Interact(*rig_->player); }, "110110011", true, false, true},
      {"interrupted while riding", [&] { other.enter.Raise(); }, "110110011", false, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // Interrupting does not reset the flags: after a launch they stay "010000000", while riding
    // they stay "110110011". The next Interact sets them to the riding value.
    EXPECT_EQ(Flags(ride.Permessions()), s.flags);
    EXPECT_EQ(control_->CurrentContinuous() == static_cast<IContinuous*>(&ride), s.current);
    EXPECT_EQ(ride.IsAvailable(), s.available);
    EXPECT_EQ(swing.IsEntered(), s.entered);
    // The layer must follow availability in each row, so that a swing in use is on the layer
    // "Ignore Raycast".
    EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer(s.available ? "Interaction" : "Ignore Raycast"));
  }
  // One push for the whole table: the second Move call came during the wait, and no other row
  // moves the axis.
  EXPECT_EQ(pushes, 1);
}

}  // namespace
}  // namespace game::world_test
