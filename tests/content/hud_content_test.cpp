/*
 * Plays the farm's HUD through its on-screen widgets and checks what the player, the pages and the
 * faders make of it. The farm begins with a cut-scene that locks the player, so a test that needs
 * the walking controls first waits for the lock to go and then gives the fades some frames to
 * finish. Clicks go through the event system, which can refuse them, and their effect on the game
 * is read a few frames later. The last test runs no engine: it reads the content's JSON and
 * matches names that are stored in separate files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/ui/hud_switchers.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/ui/player_hud.h"
#include "game/world/scene_collectables.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

// Ends in a slash, so a path below the HUD can be appended directly. Two plain literals can't be
// added with +, which is why some uses wrap one side in std::string.
constexpr const char* kHud = "UI/Pages/Game/Canvas/HUD/";

// Click, Widget and Shown take paths below the HUD, while Group takes the full path from the root,
// because it also serves the game page that lies above the HUD.
class HudContent : public FarmInputRun {
protected:
  engine::ui::ClickResult Click(const std::string& path) {
    return engine::ui::EventSystem::Get().Click(*engine_->GetWorld().FindObject(kHud + path));
  }
  engine::ui::CanvasGroup& Group(const std::string& path) {
    return *engine_->GetWorld().FindObject(path)->GetComponent<engine::ui::CanvasGroup>();
  }
  // Throws with the path when the object or its component is missing, so the test fails with a
  // readable name instead of dereferencing null.
  template <class T>
  T& Widget(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(kHud + path);
    if (!go || !go->GetComponent<T>()) throw std::runtime_error("no widget " + path);
    return *go->GetComponent<T>();
  }
  // Only full opacity counts, so a fader halfway through its fade is not shown. Let the fades
  // finish before relying on either answer.
  bool Shown(const std::string& path) { return Widget<CanvasFader>(path).CurrentAlpha() == 1; }
};

TEST_F(HudContent, TheOpeningShowsItsSkipButtonAndItsEndBringsTheWalkingControls) {
  ASSERT_TRUE(engine_->RunUntil([&] { return !Active("UI/Pages/Game/Canvas/HUD/Back/Default"); }, 30));
  EXPECT_TRUE(Active("UI/Pages/Game/Canvas/HUD/Back/Skip")) << "the opening is a cut-scene";
  EXPECT_FALSE(Active("UI/Pages/Game/Canvas/HUD/Aim"));
  EXPECT_FALSE(Widget<SwitchButtonFade>("Crouch").IsActive());

  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 1200));
  // Time for the faders to reach full opacity, which Shown demands exactly.
  engine_->RunFrames(30);
  EXPECT_TRUE(Active("UI/Pages/Game/Canvas/HUD/Aim"));
  EXPECT_TRUE(Widget<SwitchButtonFade>("Crouch").IsActive());
  EXPECT_TRUE(Shown("Move"));
  EXPECT_TRUE(Shown("Pause"));
  EXPECT_TRUE(Shown("Hints"));
  EXPECT_FALSE(Shown("Back"));
}

TEST_F(HudContent, AFindShowsTheCountOfAllCollectables) {
  // Raising the event collects nothing by itself, so the text reads 0 out of the 4.
  SceneService<SceneCollectables>().OnCollect.Raise();
  engine::GameObject* number = engine_->GetWorld().FindObject("UI/Pages/Game/Canvas/Collectables/Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::ui::Text>()->GetText(), "0/4");
}

// The player taps the on-screen controls: each one feeds its input action.
TEST_F(HudContent, TheOnScreenButtonsCrouchAndOpenThePausePage) {
  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 1200));
  engine_->RunFrames(30);
  // The click is meant to change the stance, so the test is worthless if the player already
  // crouches.
  ASSERT_FALSE(player.IsCrouching());
  EXPECT_EQ(Click("Crouch"), engine::ui::ClickResult::Ok);
  // The click only feeds an input action; the player acts on it in the frames that follow.
  engine_->RunFrames(2);
  EXPECT_TRUE(player.IsCrouching());

  // The HUD sits on the game page, so it shows at the page's opacity.
  engine::GameObject& pauseButton = *engine_->GetWorld().FindObject(kHud + std::string("Pause/PauseButton"));
  EXPECT_EQ(engine::ui::CanvasGroup::Resolve(pauseButton).alpha, Group("UI/Pages/Game").Alpha());
  auto& pages = *engine_->GetWorld().FindObject("UI/Pages")->GetComponent<UIPageChanger>();
  EXPECT_EQ(Click("Pause/PauseButton"), engine::ui::ClickResult::Ok);
  engine_->RunFrames(2);
  EXPECT_EQ(pages.CurrentPage(), GamePageType::Pause);
  // Once the game page has faded out the HUD is gone with it and takes no clicks.
  ASSERT_TRUE(engine_->RunUntil([&] { return Group("UI/Pages/Game").Alpha() == 0; }, 60));
  EXPECT_EQ(engine::ui::CanvasGroup::Resolve(pauseButton).alpha, 0);
  EXPECT_NE(Click("Pause/PauseButton"), engine::ui::ClickResult::Ok);
}

TEST_F(HudContent, ANewHintPlaysTheFlashOnTheHintsButtonUntilItsTimeIsUp) {
  engine::GameObject& button = *engine_->GetWorld().FindObject(std::string(kHud) + "Hints/HintsButton");
  engine::Animator& animator = *button.GetComponent<engine::Animator>();
  TemporarySwitchSprite& flash = *button.GetComponent<TemporarySwitchSprite>();
  engine::ui::Image& image = *button.GetComponent<engine::ui::Image>();
  // Kept to compare against twice: the flash must replace this sprite and put the same one back at
  // the end.
  engine::Sprite* normal = image.GetSprite();
  engine_->GetWorld().FindObject("UI/Pages/Game/Canvas/HUD")->GetComponent<PlayerHUD>()->NewHint();
  // No frame has run since NewHint, so the flash has to start inside that call.
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortName, flash.AnimationName());
  EXPECT_NE(image.GetSprite(), normal);
  engine_->RunFrames(190);  // three seconds of game time, and a little more
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortName, "Idle");
  EXPECT_EQ(image.GetSprite(), normal);
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "HintsButton"));
}

TEST_F(HudContent, TheSkipButtonEndsTheOpeningCutscene) {
  Player& player = SceneService<Player>();
  // The active button alone is not enough: its group must also be interactable before the click
  // can return Ok.
  ASSERT_TRUE(engine_->RunUntil(
      [&] { return Active("UI/Pages/Game/Canvas/HUD/Back/Skip") && Group(kHud + std::string("Back")).Interactable(); }, 30));
  // If the opening had already ended by itself, the unlock below would say nothing about the
  // button.
  ASSERT_TRUE(player.Locked());
  EXPECT_EQ(Click("Back/Skip"), engine::ui::ClickResult::Ok);
  // The opening itself holds the player for about a second.
  EXPECT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 15));
}

// The flash's states and the actions of the on-screen controls are names that
// only meet at run time; a misspelt one would do nothing.
TEST(HudContentFile, TheFlashStatesAndTheControlsActionsExist) {
  // A missing file leaves the stream unreadable and the parser throws, so a wrong path fails the
  // test rather than giving empty data.
  auto read = [](const std::string& relative) {
    std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/content/" + relative);
    return nlohmann::ordered_json::parse(in);
  };
  const auto ui = read("templates/Locations/GameUI.json");
  const auto project = read("project.json");
  std::set<std::string> actions;
  for (const auto& action : project["inputActions"]) actions.insert(action.get<std::string>());
  std::set<std::string> states, flashNames;
  std::string controller;
  bool anyControl = false;
  for (const auto& object : ui["objects"]) {
    const std::string parent = object.value("parent", "");
    // The parent is stored as a full path, so parent "A/B" and name "C" give "A/B/C"; an object
    // without a parent is just its name.
    const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "");
    for (const auto& component : object.value("components", nlohmann::ordered_json::array())) {
      const std::string type = component.value("type", "");
      const auto fields = component.value("fields", nlohmann::ordered_json::object());
      // A field is checked only on types whose name begins with "Touch", since rfind with position
      // 0 matches at the start alone.
      for (const char* field : {"action", "horizontalAction", "verticalAction"})
        if (fields.contains(field) && type.rfind("Touch", 0) == 0) {
          anyControl = true;
          EXPECT_TRUE(actions.count(fields[field].get<std::string>())) << path << " " << field;
        }
      if (type == "TouchButtonSound") {
        // The sound must point to the button on its own object.
        EXPECT_EQ(fields["_button"]["$ref"].get<std::string>(), path);
      }
      // Names are only gathered here, because the controller that should define them may come
      // later in the file.
      if (type == "TemporarySwitchSprite") flashNames.insert(fields["_animationName"].get<std::string>());
      if (type == "PlayerHUD") flashNames.insert(fields["_hintPCAnimationName"].get<std::string>());
      // The slash in the suffix demands the whole object name, so "OldHintsButton" would not
      // match.
      if (type == "Animator" && path.ends_with("/HintsButton"))
        controller = fields["_controller"]["$asset"].get<std::string>();
    }
  }
  // Without a control found, the loop would have checked no action and passed for nothing.
  EXPECT_TRUE(anyControl);
  ASSERT_FALSE(controller.empty());
  const auto flash = read("assets/" + controller + ".json");
  // The states of all layers go into one set, so a name passes whichever layer has it.
  for (const auto& layer : flash["fields"]["layers"])
    for (const auto& state : layer["states"]) states.insert(state["name"].get<std::string>());
  for (const std::string& name : flashNames) EXPECT_TRUE(states.count(name)) << name;
}

}  // namespace
}  // namespace game
