/*
 * Loads a scene from JSON text and works its widgets by clicks and direct calls, which checks the
 * names, references and event targets written in the content as well as the widgets. A click on a
 * tab's button shows that tab's content, and its OnShow event then calls Close on the other tab.
 * The button's two looks are applied straight through its switcher, and the toggle's event reaches
 * the description's term. The steps share one loaded scene, so each tab click starts from what the
 * click before it left.
 */
#include <gtest/gtest.h>

#include "engine/localization/localize.h"
#include "engine/modules/register_engine_types.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/composition/register_game_types.h"
#include "game/ui/widgets/button_state.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Two tabs whose OnShow closes the other one, a button with two looks (its
// sound is left out: the scene has no sound services), and a description that takes its term when a toggle turns on: the widgets as content
// writes them.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "RectTransform"}]},
  {"name": "Sound", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 80]}},
     {"type": "Image"}, {"type": "Button"}]},
  {"name": "Graphics", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [300, 0], "sizeDelta": [200, 80]}},
     {"type": "Image"}, {"type": "Button"}]},
  {"name": "SoundContent", "parent": "Canvas"},
  {"name": "GraphicsContent", "parent": "Canvas", "active": false},
  {"name": "Tabs", "components": [
     {"type": "Tab", "fields": {"_button": {"$ref": "Canvas/Sound"}, "_tab": {"$ref": "Canvas/SoundContent"},
        "_activeColor": [1, 1, 1, 1], "_inactiveColor": [0.5, 0.5, 0.5, 1],
        "OnShow": [{"target": {"$ref": "Tabs/Graphics"}, "method": "Close"}]}}]},
  {"name": "Graphics", "parent": "Tabs", "components": [
     {"type": "Tab", "fields": {"_button": {"$ref": "Canvas/Graphics"}, "_tab": {"$ref": "Canvas/GraphicsContent"},
        "_activeColor": [1, 1, 1, 1], "_inactiveColor": [0.5, 0.5, 0.5, 1],
        "OnShow": [{"target": {"$ref": "Tabs"}, "method": "Close"}]}}]},
  {"name": "Continue", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [200, 80]}},
     {"type": "Image"}, {"type": "Text"}, {"type": "GreyscaleEffect"}, {"type": "Button"},
     {"type": "ButtonAnimation", "fields": {"_image": {"$ref": "Canvas/Continue"}, "_animation": "SwitchColor"}},
     {"type": "ButtonStateSwitcher", "fields": {"_UIEffect": {"$ref": "Canvas/Continue"}, "_text": {"$ref": "Canvas/Continue"},
        "_button": {"$ref": "Canvas/Continue"},
        "_defaultState": {"TextColor": [1, 1, 1, 1], "EffectMode": "None", "Clickable": true, "ButtonSoundType": "big"},
        "_switchState": {"TextColor": [0.5, 0.5, 0.5, 1], "EffectMode": "Greyscale", "Clickable": false,
                         "ButtonSoundType": "error"}}}]},
  {"name": "Hard", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [200, 80]}},
     {"type": "Image"}, {"type": "Toggle", "fields": {"isOn": false,
        "onValueChanged": [{"target": {"$ref": "Description"}, "method": "Localize"}]}}]},
  {"name": "Description", "components": [{"type": "Text"}, {"type": "Localize"},
     {"type": "LocalizeText", "fields": {"_text": {"$ref": "Description"}, "_localizedString": "Settings/Hard"}}]}]})";

TEST(WidgetsContent, TabsCloseEachOtherTheButtonTakesItsLooksAndATextFollowsAToggle) {
  // The scene file is written by the callback that is handed to the engine's constructor, so it is
  // in place before LoadScene asks for it.
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", kScene); });
  // Both sets of types are registered before the load because the scene names its components by
  // string, engine ones such as Image and game ones such as Tab.
  engine::RegisterEngineTypes(engine->Types());
  RegisterGameTypes(engine->Types());
  ASSERT_NE(engine->Scenes().LoadScene("Scenes/A"), nullptr);
  engine::World& world = engine::World::Get();
  engine::ui::EventSystem& events = engine::ui::EventSystem::Get();
  // The result is dereferenced unchecked, so a path must exist in the scene. Full paths matter:
  // Canvas/Graphics is the button, while Tabs/Graphics is the tab that listens to it.
  auto object = [&](const char* path) -> engine::GameObject& { return *world.FindObject(path); };

  // The four clickable rectangles are 200 by 80 and do not overlap: Sound is centred at x -300 and
  // Graphics at x 300, the other two at y 300 and -300. A failed click stops the test here, since
  // the checks below would say nothing.
  ASSERT_EQ(events.Click(object("Canvas/Graphics")), engine::ui::ClickResult::Ok);
  EXPECT_TRUE(object("Canvas/GraphicsContent").ActiveSelf());
  EXPECT_FALSE(object("Canvas/SoundContent").ActiveSelf());
  // This grey is the inactive colour of the Sound tab. Nobody clicked that tab: the colour arrives
  // through the Close call in the Graphics tab's OnShow.
  EXPECT_EQ(object("Canvas/Sound").GetComponent<engine::ui::Image>()->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // The way back runs through the other tab's OnShow, so both event targets in the content are
  // covered.
  events.Click(object("Canvas/Sound"));
  EXPECT_TRUE(object("Canvas/SoundContent").ActiveSelf());
  EXPECT_FALSE(object("Canvas/GraphicsContent").ActiveSelf());

  engine::GameObject& button = object("Canvas/Continue");
  auto* switcher = button.GetComponent<ButtonStateSwitcher>();
  // The state passed in is the one read from the content, so its colour, effect name and flag have
  // been parsed by now.
  switcher->SwitchToState(switcher->SwitchState());
  EXPECT_EQ(button.GetComponent<engine::ui::GreyscaleEffect>()->Mode(), engine::ui::EffectMode::Greyscale);
  EXPECT_FALSE(button.GetComponent<ButtonAnimation>()->IsClickable);
  switcher->SwitchToState(switcher->DefaultState());
  EXPECT_EQ(button.GetComponent<engine::ui::Text>()->GetColor(), engine::Color::White());
  EXPECT_TRUE(button.GetComponent<ButtonAnimation>()->IsClickable);

  auto* description = object("Description").GetComponent<engine::localization::Localize>();
  EXPECT_EQ(description->Term(), "");
  // The toggle starts with isOn false, so a single click turns it on. The empty term checked just
  // before shows that loading alone does not apply the string.
  events.Click(object("Canvas/Hard"));  // on
  EXPECT_EQ(description->Term(), "Settings/Hard");
}

}  // namespace
}  // namespace game
