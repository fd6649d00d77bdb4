/*
 * Checks which variant of the apply and back buttons is visible for a kind of interaction on
 * mobile and on PC. Make builds one inactive-or-active object per slot and a switcher listening to
 * control_; a test then raises the start and end events and asks Shown for the visible object. The
 * two switchers differ in what they do at the end of an interaction and with a kind they don't
 * list. The cases run in one test body, so the rig is taken down by hand between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/button_switchers.h"
#include "game/world/cut_scene_player.h"
#include "game/world/interactions/level_changer.h"
#include "game/world/interactions/modal_interactions.h"
#include "tests/support/game/modal_fixture.h"
#include "tests/support/set_field.h"

namespace game::ui_test {
namespace {

using player_test::FakeContinuous;
using player_test::FakeShelter;
using testing_support::SetField;

// Gives the object a single Back, the one of FakeContinuous, whichever base it is called through.
struct FakeWatch : FakeContinuous, IWatch {
  void Back() override { FakeContinuous::Back(); }
};
// Driving is recognised by the interface, so the finish event only has to exist; these tests don't
// raise it.
struct FakeDriving : FakeContinuous, IDriving {
  engine::Event<>& OnFinish() override { return finish; }
  bool IsDriving() const override { return true; }
  engine::Event<> finish;
};
// A swing ride that also drives: the swing's variant wins.
class DrivingSwing : public SwingInteraction, public IDriving {
public:
  engine::Event<>& OnFinish() override { return _finish; }
  bool IsDriving() const override { return true; }

private:
  engine::Event<> _finish;
};

class ButtonSwitchersTest : public player_test::ModalFixture {
protected:
  // The variant objects under one behaviour, the switcher over it; the name of
  // the one active object ("none" when none is, "many" when more are).
  template <class Behaviour, class Switcher>
  void Make(bool mobile, std::vector<const char*> slots) {
    // Comes first: the world, the platform and control_ used below must be those of this case.
    MakeServices(mobile);
    engine::World& world = engine_->GetWorld();
    engine::GameObject& root = world.CreateGameObject("Buttons");
    auto& behaviour = root.AddComponent<Behaviour>();
    for (const char* slot : slots) {
      // Drops the leading underscore: the slot "_driveButton" gets an object named "driveButton",
      // which is the name Shown reports and the tables expect. SetField still needs the full field
      // name.
      engine::GameObject& go = world.CreateGameObject(std::string(slot).substr(1), nullptr, &root.transform());
      buttons_.push_back(&go);
      SetField(behaviour, slot, engine::Ref<engine::GameObject>(&go));
    }
    behaviour.Construct(run_->platform);
    // Created last, over a behaviour that already has its slots and its platform. The field has
    // the IDisposable type so that it can hold either switcher.
    switcher_ = std::make_shared<Switcher>(*control_, behaviour);
  }
  // The first active object sets the name and a second one turns it into "many", which a third
  // leaves as it is. A switcher that forgets to hide the old variant is thus caught and not masked
  // by the last name found.
  std::string Shown() const {
    std::string shown = "none";
    for (engine::GameObject* go : buttons_)
      if (go->ActiveSelf()) shown = shown == "none" ? go->Name() : "many";
    return shown;
  }
  // Raises only the event the switchers listen to; the interaction itself is not started.
  void Start(IPermissive& interaction) { control_->OnContiniousStart.Raise(interaction); }
  template <class T>
  T& Component() {
    return engine_->GetWorld().CreateGameObject("Interaction").AddComponent<T>();
  }
  // The loops below call this after each case and GoogleTest calls it once more at the end, so the
  // switcher's Dispose has to stand a second call.
  void TearDown() override {
    if (switcher_) switcher_->Dispose();
    ModalFixture::TearDown();
  }

  std::vector<engine::GameObject*> buttons_;
  std::shared_ptr<engine::di::IDisposable> switcher_;
};

// Swinging has a slot of its own only for PC, so on mobile it falls back to the default button.
const std::vector<const char*> kApplySlots = {"_defaultButton", "_driveButton", "_defaultButtonPC", "_driveButtonPC",
                                              "_exitSwingButtonPC"};
const std::vector<const char*> kReturnSlots = {"_defaultButton", "_skipButton", "_exitShelterButton",
                                               "_defaultButtonPC", "_skipButtonPC", "_exitShelterButtonPC"};

// A swing wins over driving when an interaction is both. An unlisted kind changes nothing, and the
// end of an interaction goes back to the platform's default.
TEST_F(ButtonSwitchersTest, TheApplyButtonShowsTheVariantOfTheInteractionKindAndPlatform) {
  enum Kind { Driving, Swing, DrivingSwingRide, Other };
  struct Case {
    Kind kind;
    bool mobile;
    const char* shown;
  };
  const Case cases[] = {
      {Driving, true, "driveButton"},       {Driving, false, "driveButtonPC"},
      {Swing, true, "defaultButton"},       {Swing, false, "exitSwingButtonPC"},
      {DrivingSwingRide, false, "exitSwingButtonPC"},
      {Other, true, "driveButton"},  // after a driving one: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.mobile ? " mobile" : " PC"));
    Make<SwitchApplyBehaviour, SwitchApplyButton>(c.mobile, kApplySlots);
    FakeDriving driving;
    switch (c.kind) {
      case Driving: Start(driving); break;
      case Swing: Start(Component<SwingInteraction>()); break;
      case DrivingSwingRide: Start(Component<DrivingSwing>()); break;
      case Other:
        // Starts the unlisted interaction on top of the driving one with no end between them, so a
        // switcher that reset itself would show the default button and fail.
        Start(driving);
        Start(Interaction());
        break;
    }
    EXPECT_EQ(Shown(), c.shown);
    control_->OnContiniousEnd.Raise();
    EXPECT_EQ(Shown(), c.mobile ? "defaultButton" : "defaultButtonPC");
    // The order matters: the switcher is disposed while its rig still exists, then the pointers
    // into the old world are cleared, then the rig goes. Without the clear, Shown would read
    // buttons of the previous case.
    TearDown();
    buttons_.clear();
    DropRig();
  }
}

// Unlike the apply button, an unlisted kind brings the default back here, and the end of an
// interaction leaves the last variant in place.
TEST_F(ButtonSwitchersTest, TheBackButtonShowsTheVariantOfTheInteractionKindAndPlatform) {
  enum Kind { Exit, CutScene, Shelter, Watch, UnlistedAfterExit };
  struct Case {
    Kind kind;
    bool mobile;
    const char* shown;
  };
  // An exit hides every variant. The last row starts from that state, so it shows that the default
  // really is turned on again.
  const Case cases[] = {
      {Exit, true, "none"},
      {CutScene, true, "skipButton"},
      {CutScene, false, "skipButtonPC"},
      {Shelter, true, "exitShelterButton"},
      {Shelter, false, "exitShelterButtonPC"},
      {Watch, true, "defaultButton"},
      {Watch, false, "defaultButtonPC"},
      {UnlistedAfterExit, true, "defaultButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.mobile ? " mobile" : " PC"));
    Make<SwitchReturnBehaviour, SwitchReturnButton>(c.mobile, kReturnSlots);
    FakeShelter shelter;
    FakeWatch watch;
    switch (c.kind) {
      case Exit: Start(Component<LevelChanger>()); break;
      case CutScene: Start(Component<CutScenePlayer>()); break;
      case Shelter: Start(shelter); break;
      case Watch: Start(watch); break;
      case UnlistedAfterExit:
        // Hides the buttons first; without it the default button might have been visible all
        // along.
        Start(Component<LevelChanger>());
        Start(Interaction());
        break;
    }
    EXPECT_EQ(Shown(), c.shown);
    control_->OnContiniousEnd.Raise();
    EXPECT_EQ(Shown(), c.shown) << "the end of an interaction keeps the variant";
    TearDown();
    buttons_.clear();
    DropRig();
  }
}

}  // namespace
}  // namespace game::ui_test
