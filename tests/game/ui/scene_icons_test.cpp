/*
 * Checks how location icons follow the current scene and the scene lists sent to their switcher.
 * The fixture sets the current scene first, then builds one icon per scene, hands them to a
 * SceneIconSwitcher and renders their states as a short string for the switching tests to compare.
 * The last test leaves the switcher out and wires a single icon to its sprite data and button.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/ui/scene_icons.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

using engine::LogLevel;

// Icons of the given scenes under a switcher, the current scene "Scenes/Farm".
class SceneIconsTest : public UiFixture {
protected:
  // scenes_ is declared before transfer_, so it is already built when the transfer receives it.
  SceneIconsTest() : transfer_(scenes_, nullptr) { transfer_.SetCurrentScene("Scenes/Farm"); }
  ~SceneIconsTest() override { transfer_.Dispose(); }

  SceneIconSwitcher& Switcher(const std::vector<std::string>& scenes) {
    engine::GameObject& map = Object("Map");
    std::vector<engine::Ref<SceneIcon>> icons;
    for (const std::string& scene : scenes) {
      // Drops the seven characters of "Scenes/", so "Scenes/Farm" gives an object named "Farm". A
      // shorter path would make substr throw.
      engine::GameObject& go = Object(scene.substr(7), &map);
      auto& icon = go.AddComponent<SceneIcon>();
      icon.ChangeSceneArgs(SceneArgs(engine::SceneReference{scene}));
      SetField(icon, "_uiEffector", engine::Ref<engine::ui::GreyscaleEffect>(&go.AddComponent<engine::ui::GreyscaleEffect>()));
      icons.emplace_back(&icon);
      // The order of the arguments becomes the order of the marks in Icons(). A second call in one
      // test would append to the same list.
      icons_.push_back(&icon);
    }
    auto& switcher = map.AddComponent<SceneIconSwitcher>();
    SetField(switcher, "_sceneIcons", icons);
    // Comes after the icon list is set, because construction already puts the icons into their
    // first states.
    switcher.Construct(transfer_);
    return switcher;
  }
  // Per icon: "H" highlighted, "+" available, "-" not; "g" when greyed.
  std::string Icons() const {
    std::string s;
    for (SceneIcon* icon : icons_) {
      // Highlight is tested first, so a highlighted icon reads "H" whatever its availability.
      // Every entry ends with a space, the last one included.
      s += icon->IsHighlight() ? 'H' : icon->IsAvailable() ? '+' : '-';
      if (icon->GetComponent<engine::ui::GreyscaleEffect>()->Mode() == engine::ui::EffectMode::Greyscale) s += 'g';
      s += ' ';
    }
    return s;
  }
  static std::vector<SceneArgs> Args(const std::vector<std::string>& scenes) {
    std::vector<SceneArgs> args;
    for (const std::string& scene : scenes) args.emplace_back(engine::SceneReference{scene});
    return args;
  }

  ScenesData scenes_;
  SceneTransfer transfer_;
  std::vector<SceneIcon*> icons_;
};

TEST_F(SceneIconsTest, TheCurrentLocationIsHighlightedAndCannotBeChosen) {
  SceneIconSwitcher& switcher = Switcher({"Scenes/Farm", "Scenes/Lair", "Scenes/School"});
  EXPECT_EQ(Icons(), "H -g -g ") << "once injected";
  struct Case {
    std::vector<std::string> scenes;
    bool enable;
    IconSwitchMode mode;
    const char* icons;
  };
  // The cases build on each other. Default adds the lair, then the school beside it, and a scene
  // without an icon is ignored. RewriteAll drops the lair because it is not listed, and the last
  // case switches the school off again. The farm stays highlighted even when it is listed for
  // enabling.
  const Case cases[] = {
      {{"Scenes/Farm", "Scenes/Lair"}, true, IconSwitchMode::Default, "H + -g "},
      {{"Scenes/School", "Scenes/Missing"}, true, IconSwitchMode::Default, "H + + "},
      {{"Scenes/School"}, true, IconSwitchMode::RewriteAll, "H -g + "},
      {{"Scenes/School"}, false, IconSwitchMode::Default, "H -g -g "},
  };
  for (const Case& c : cases) {
    switcher.UpdateSceneIcons(Args(c.scenes), c.enable, c.mode);
    EXPECT_EQ(Icons(), c.icons);
  }
}

TEST_F(SceneIconsTest, ASecondIconForOnePathIsLeftOutWithAnError) {
  engine::ScopedLogCapture log;
  SceneIconSwitcher& switcher = Switcher({"Scenes/Lair", "Scenes/Lair"});
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Scenes/Lair"));
  switcher.UpdateSceneIcons(Args({"Scenes/Lair"}), true);
  // The second icon shows "-" without "g": greying comes from the switcher, which never took this
  // icon in.
  EXPECT_EQ(Icons(), "+ - ") << "the second icon is not switched at all";
}

TEST_F(SceneIconsTest, AnIconShowsItsLocationsSpriteAndRaisesItsClick) {
  auto& data = engine_->Content().LoadAsset<ScenesVisualizationData>("UI/Scenes");
  engine::Sprite* found = nullptr;
  // An ASSERT, because found is dereferenced further down and would still be null if the lookup
  // failed.
  ASSERT_TRUE(data.TryGetIconFor("Scenes/A", found));
  engine::GameObject& go = Object("Lair");
  // Kept inactive until the button, the data and the scene are set, so the icon is complete when
  // it is activated.
  go.SetActive(false);
  auto& image = go.AddComponent<engine::ui::Image>();
  auto& button = go.AddComponent<engine::ui::Button>();
  button.SetTargetGraphic(&image);
  auto& icon = go.AddComponent<SceneIcon>();
  SetField(icon, "_button", engine::Ref<engine::ui::Button>(&button));
  SetField(icon, "_visualizationData", engine::Ref<ScenesVisualizationData>(&data));
  icon.ChangeSceneArgs(SceneArgs(engine::SceneReference{"Scenes/A"}));
  go.SetActive(true);
  EXPECT_EQ(image.GetSprite(), found);
  EXPECT_EQ(found->Key(), "UI/Lair") << "the first entry of the path";
  int clicks = 0;
  // Adds 1 only if the icon passed along is this very one, so an event carrying another icon would
  // leave the count at 0.
  icon.OnClick().Subscribe([&](SceneIcon& clicked) { clicks += &clicked == &icon; });
  icon.ChangeInteractable(true, false);
  engine::ui::PointerEventData click;
  static_cast<engine::ui::IPointerClickHandler&>(icon).OnPointerClick(click);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::ui_test
