/*
 * Assembles a working player HUD, a hints journal and the visualization service from real
 * components, so a test can act on the player and compare which widgets are shown. MakeHud creates
 * the widgets, wires them into the HUD by field name, and then creates the services in dependency
 * order, ending with the one that refers to nearly all the rest. It must run before State, whose
 * widget pointers are null until then. TearDown takes the service, journal and model down in the
 * opposite order, ahead of the base fixture.
 */
#pragma once
// The HUD built in code over the modal fixture's player and services: every
// widget fades at once (duration 0), the message lines are a recording double,
// and State() reads the nine widgets as one line of "name:1" / "name:0".
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/ui/messenger.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/game_progress.h"
#include "game/ui/hud_switchers.h"
#include "game/ui/player_hud.h"
#include "game/ui/visualization_service.h"
#include "game/world/item.h"
#include "game/world/position_preset.h"
#include "tests/support/game/hints_journal.h"
#include "tests/support/game/modal_fixture.h"
#include "tests/support/set_field.h"

namespace game::ui_test {

using testing_support::SetField;

// The view line's last text ("" for an empty one), or "hidden".
struct RecordingLines : IMessageBehaviour {
  // Records the term, not a translated text, so expectations do not depend on a language.
  void ShowViewMessage(const engine::localization::LocalizedString& message) override { view = message.Term(); }
  void HideViewMessage() override { view = "hidden"; }
  void ShowDialogMessage(const engine::localization::LocalizedString& message) override { dialog = message.Term(); }
  void HideDialogMessage() override { dialog = "hidden"; }
  void ShowSystemMessage(const engine::localization::LocalizedString&) override {}
  void HideSystemMessage() override {}
  void Dispose() override {}
  // "none" means no call has arrived yet, which differs from "hidden", an explicit request to
  // hide.
  std::string view = "none", dialog = "none";
};

// An item whose own action is offered or not.
class UsableItem : public Item {
public:
  bool canActivate = false;
  // Reads the flag on each call, so a test can change it after the item is made; the other
  // permissions keep their defaults.
  ItemPermissions Permissions() const override { return {.CanActivate = canActivate}; }
};

class HudFixture : public player_test::ModalFixture {
protected:
  // Acts only if the service still exists. TearDown resets the pointer, so the service is not
  // disposed twice.
  ~HudFixture() override {
    if (service_) service_->Dispose();
  }
  void TearDown() override {
    if (service_) service_->Dispose();
    // The service refers to the journal's visualizer and the journal to the hints model, so each
    // user goes before what it uses.
    service_.reset();
    journal_.reset();
    hintsModel_.reset();
    ModalFixture::TearDown();
  }

  // The services and the HUD; `mobile` is the platform the HUD and the control see.
  void MakeHud(bool mobile = true) {
    // The base services come first, because the HUD and the visualization service below are built
    // from them.
    MakeServices(mobile);
    // The switchers are addressed by index, so a second call has to start again from an empty
    // list.
    switchers_.clear();
    engine::World& world = engine_->GetWorld();
    engine::GameObject& root = world.CreateGameObject("HUD");
    auto child = [&](const char* name) -> engine::GameObject& { return world.CreateGameObject(name, nullptr, &root.transform()); };

    crouch_ = &Fading<SwitchButtonSprite>(child("Crouch"));
    SetField(*crouch_, "_enabled", engine::Ref<engine::Sprite>(&crouchSprite_));
    SetField(*crouch_, "_disabled", engine::Ref<engine::Sprite>(&standSprite_));
    interact_ = &Fading<SwitchButtonFade>(child("Interact"));
    back_ = &Fader(child("Back"));
    apply_ = &Fader(child("Apply"));
    // This order fixes the indices 0 to 3 that the slot names below and State rely on; change all
    // three together.
    for (const char* name : {"Move", "Drop", "Hints", "Pause"}) {
      engine::GameObject& go = child(name);
      auto& switcher = go.AddComponent<AnimatableOpenSwitcher>();
      SetField(switcher, "_open", engine::Ref<CanvasFader>(&Fader(go)));
      switchers_.push_back(&switcher);
    }
    engine::GameObject& flash = child("Flash");
    flashImage_ = &flash.AddComponent<engine::ui::Image>();
    flash_ = &flash.AddComponent<TemporarySwitchSprite>();
    SetField(*flash_, "_image", engine::Ref<engine::ui::Image>(flashImage_));
    SetField(*flash_, "_defaultSprite", engine::Ref<engine::Sprite>(&hintSprite_));
    SetField(*flash_, "_alternativeSprite", engine::Ref<engine::Sprite>(&newHintSprite_));
    SetField(*flash_, "_visibleTime", 1.0f);
    engine::GameObject& save = child("Save");
    SetField(save.AddComponent<TemporaryFader>(), "_canvas",
             engine::Ref<engine::ui::CanvasGroup>(&save.AddComponent<engine::ui::CanvasGroup>()));
    aim_ = &child("Aim");

    hud_ = &root.AddComponent<PlayerHUD>();
    SetField(*hud_, "_aimPoint", engine::Ref<engine::GameObject>(aim_));
    // A separate object from the "Pause" switcher. State reports the switcher's fader, not this
    // button.
    SetField(*hud_, "_pauseButton", engine::Ref<engine::GameObject>(&child("PauseButton")));
    SetField(*hud_, "_crouchUI", engine::Ref<SwitchButtonSprite>(crouch_));
    SetField(*hud_, "_interactUI", engine::Ref<SwitchButtonFade>(interact_));
    SetField(*hud_, "_backUI", engine::Ref<CanvasFader>(back_));
    SetField(*hud_, "_apply", engine::Ref<CanvasFader>(apply_));
    // Paired with switchers_ by index: "_dropUI" is slot 1 and receives the "Drop" switcher.
    const char* slots[] = {"_moveUI", "_dropUI", "_hint", "_pause"};
    for (int i = 0; i < 4; ++i)
      SetField(*hud_, slots[i],
               engine::InterfaceRef<IAnimatableSwitcher>(engine::Ref<IAnimatableSwitcher>(switchers_[i])));
    SetField(*hud_, "_hintNotification", engine::Ref<TemporarySwitchSprite>(flash_));
    SetField(*hud_, "_save", engine::Ref<TemporaryFader>(save.GetComponent<TemporaryFader>()));
    SetField(*hud_, "_hintPCAnimationName", std::string("FlashPC"));
    // Called once the fields are wired, so the HUD is complete when it receives its platform.
    hud_->Construct(run_->platform);

    SetField(otherSettings_, "_defaultInteraction", engine::Ref<engine::Sprite>(&defaultIcon_));
    ender_ = std::make_unique<GameEnder>(run_->scenes, run_->transfer);
    // The serializer list is empty, so no game data takes part in saving or loading here.
    progress_ = std::make_unique<GameProgress>(std::vector<IProgressSerializer*>{}, run_->state, run_->transfer,
                                               run_->scenes, *ender_);
    hintsModel_ = std::make_unique<hints_test::HintsModel>();
    journal_ = std::make_unique<hints_test::HintsJournal>(engine_.Content(), *hintsModel_, *interactor_, *rig_->player);
    // Created last, as it takes the HUD, the journal's visualizer and the progress by
    // dereferencing their pointers.
    service_ = std::make_unique<VisualizationService>(*rig_->player, *interactor_, messenger_, catch_, run_->state,
                                                      *control_, otherSettings_, *journal_->visualizer, *hud_, *progress_);
  }

  // Shown widgets: the fading buttons by IsActive, the faders by their alpha,
  // the aim point by its object.
  std::string State() const {
    // Exact comparison: a fader stopped part of the way, at 0.5 for instance, reads as not shown.
    auto shown = [](const CanvasFader* f) { return f->CurrentAlpha() == 1; };
    std::string s;
    // Adds a space before every entry but the first, giving a line that starts like "crouch:1
    // interact:0 drop:1".
    auto add = [&s](const char* name, bool on) { s += std::string(s.empty() ? "" : " ") + name + ":" + (on ? "1" : "0"); };
    add("crouch", crouch_->IsActive());
    add("interact", interact_->IsActive());
    // The printed order differs from the switcher order: drop is index 1 and move, printed later,
    // is index 0.
    add("drop", shown(switchers_[1]->Fader()));
    add("apply", shown(apply_));
    add("back", shown(back_));
    add("move", shown(switchers_[0]->Fader()));
    add("hints", shown(switchers_[2]->Fader()));
    add("pause", shown(switchers_[3]->Fader()));
    add("aim", aim_->ActiveSelf());
    return s;
  }

  // A free item the player can take, with its own action or not.
  UsableItem& MakeItem(bool canActivate) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Apple");
    go.SetLayer(engine::LayerMask::NameToLayer("Interaction"));
    // Half of the 0.2 box height is 0.1, so the item's bottom face sits at y = 0, three units
    // along z.
    go.transform().SetPosition({0, 0.1f, 3});
    auto& body = go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    auto& item = go.AddComponent<UsableItem>();
    item.canActivate = canActivate;
    // The preset holds one entry, for the hands, with no offset or rotation and unit scale. It is
    // a fixture member shared by the items made here, as they keep a reference to it.
    preset_.SerializePreset({StorageType::Hands, TransformPoint({0, 0, 0}, engine::math::Identity(), {1, 1, 1}, true)});
    SetField(item, "_body", engine::Ref<engine::Rigidbody>(&body));
    SetField(item, "_positionPreset", engine::Ref<PositionPreset>(&preset_));
    return item;
  }

  // Builds a fading button with its image on the same object. The object is inactive while the
  // component is added, so the fields are set before it is first enabled.
  template <class T>
  T& Fading(engine::GameObject& go) {
    auto& image = go.AddComponent<engine::ui::Image>();
    go.SetActive(false);
    T& fade = go.AddComponent<T>();
    SetField(fade, "_image", engine::Ref<engine::ui::Image>(&image));
    SetField(fade, "_fadeIn", 1.0f);
    SetField(fade, "_fadeOut", 0.0f);
    go.SetActive(true);
    return fade;
  }
  CanvasFader& Fader(engine::GameObject& go) {
    auto& group = go.AddComponent<engine::ui::CanvasGroup>();
    // Starts transparent, so State reads the widget as hidden until something shows it.
    group.SetAlpha(0);
    auto& fader = go.AddComponent<CanvasFader>();
    SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
    return fader;
  }

  engine::Sprite crouchSprite_, standSprite_, hintSprite_, newHintSprite_, defaultIcon_, ownIcon_;
  PositionPreset preset_;
  // Must stay declared before messenger_, which is initialized with a reference to it.
  RecordingLines lines_;
  Messenger messenger_{lines_};
  OtherGameSettings otherSettings_;
  std::unique_ptr<hints_test::HintsModel> hintsModel_;
  std::unique_ptr<hints_test::HintsJournal> journal_;
  // Declared before progress_, which refers to it; members are destroyed in reverse, so the
  // progress goes first.
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<GameProgress> progress_;
  // From here to hud_, the raw pointers refer to objects and components that belong to the world;
  // the fixture does not delete them.
  SwitchButtonSprite* crouch_ = nullptr;
  SwitchButtonFade* interact_ = nullptr;
  CanvasFader* back_ = nullptr;
  CanvasFader* apply_ = nullptr;
  std::vector<AnimatableOpenSwitcher*> switchers_;  // move, drop, hints, pause
  TemporarySwitchSprite* flash_ = nullptr;
  engine::ui::Image* flashImage_ = nullptr;
  engine::GameObject* aim_ = nullptr;
  PlayerHUD* hud_ = nullptr;
  std::unique_ptr<VisualizationService> service_;
};

}  // namespace game::ui_test
