/*
 * Opens the travel map from the farm's exit in a running game and follows the clicks on its icons:
 * the current location is refused and leaves the map open, another one starts a travel that ends
 * in its scene. A second test reads the game UI template as JSON, without an engine, and checks
 * that the icons lead to different scenes and that the selector is bound under the interface the
 * first test resolves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_group.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/scenes/travel.h"
#include "game/player/player.h"
#include "game/ui/scene_icons.h"
#include "game/ui/scene_selector.h"
#include "game/world/interactions/level_changer.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class TravelMapRun : public ContentRun {
protected:
  // Throws where a path or component is missing, so the returned reference is valid whenever the
  // call returns. gtest reports the exception as a failure of the test.
  template <class T>
  T& Find(const std::string& path) {
    engine::GameObject* object = engine_->GetWorld().FindObject(path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
};

TEST_F(TravelMapRun, TheFarmsExitOpensTheMapWhereTheFarmCannotBeChosenAndTheLairLeadsThere) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  Player& player = SceneService<Player>();
  // The opening cut-scene keeps the player locked, so the exit is used only after it has let go.
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 300));
  // Puts the plot straight into the state with open gates instead of playing up to it.
  Find<FarmInitializer>("Plot").ChangeState(FarmState::OpenGates);

  // The selector the scene binds is the map's.
  auto& selector = Find<SceneSelector>("UI/TravelMap");
  // The cast to the interface comes first because a base's address can differ from that of the
  // whole object.
  EXPECT_EQ(&SceneService<ISelector<SceneIcon>>(), static_cast<ISelector<SceneIcon>*>(&selector));
  std::vector<std::string> chosen;
  selector.OnSelect().Subscribe([&](SceneIcon& icon, SelectResult result) {
    chosen.push_back(std::string(icon.gameObject().Name()) + " " + engine::EnumName(result));
  });

  Find<LevelChanger>("Exit").Interact(player);
  auto& map = *engine_->GetWorld().FindObject("UI/TravelMap")->GetComponent<engine::ui::CanvasGroup>();
  // The map is open once its alpha has reached exactly 1, so the wait covers the whole fade.
  ASSERT_TRUE(engine_->RunUntil([&] { return map.Alpha() == 1; }, 120));
  EXPECT_TRUE(map.BlocksRaycasts());

  auto& farm = Find<SceneIcon>("UI/TravelMap/Farm");
  EXPECT_FALSE(farm.IsAvailable());
  farm.Click();
  // A travel wrongly started by the click would have these frames to show itself before the scene
  // is checked.
  engine_->RunFrames(30);
  EXPECT_EQ(ActiveScene(), "Scenes/Farm");
  EXPECT_EQ(map.Alpha(), 1);  // still open
  EXPECT_TRUE(engine_->GetWorld().FindObject("UI/TravelMap/YouAreHere")->ActiveInHierarchy());

  int travels = 0;
  SceneService<Travel>().OnTravel.Subscribe([&] { ++travels; });
  Find<SceneIcon>("UI/TravelMap/Lair").Click();
  // No frame runs between the click and this check, so the travel has to be announced within the
  // click itself.
  EXPECT_EQ(travels, 1);
  // A refused click is reported to the subscribers as well, with its own result, though it starts
  // no travel.
  EXPECT_EQ(chosen, (std::vector<std::string>{"Farm Unavailable", "Lair Available"}));
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
}

// The map's icons each name their own location, and every game scene binds the map's selector.
TEST(TravelMapContent, NoTwoIconsShareAScenePathAndEverySceneBindsTheSelector) {
  // Checked on the template every game scene instantiates.
  std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/content/templates/Locations/GameUI.json");
  const nlohmann::json ui = nlohmann::json::parse(in);
  std::set<std::string> paths;
  bool bound = false;
  for (const auto& object : ui["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "SceneIcon") {
        // insert(...).second is false when the path is already in the set, which is how a second
        // icon for the same scene is caught.
        const std::string path = component["fields"]["_sceneArgs"]["_scene"];
        EXPECT_TRUE(paths.insert(path).second) << "two icons for " << path;
      }
      if (component.value("type", "") == "SceneSelector")
        for (const auto& contract : component.value("bind", nlohmann::json::array()))
          bound = bound || contract == "ISelector<SceneIcon>";
    }
  // An empty set would mean that no icon was compared at all.
  EXPECT_FALSE(paths.empty());
  EXPECT_TRUE(bound);
}

}  // namespace
}  // namespace game
