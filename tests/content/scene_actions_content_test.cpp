// The scenes' cut-scenes and one-shot objects: each cut-scene player is a
// modal interaction of its scene (but the cage's exit), each saved one-shot
// action or trigger has its saved state, ids are unique across all scenes, and
// a cut-scene trigger the player walks into plays once as a modal interaction
// and gives the player back at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/player.h"
#include "game/world/cut_scene_player.h"
#include "game/world/player_triggers.h"
#include "tests/support/game/content_files.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

// Checks rules that tie scene objects together in the content's JSON, then plays one cut-scene
// trigger in the running game. The two data tests walk every component without starting the
// engine, and the helpers here give them an object's path, the references in its fields and its
// bindings. Paths are the key that joins a reference to the object it names, while a file counts
// as a template when its path under the content folder starts with "templates/". The last test
// follows a single interaction from the player's step into the trigger to its release.
bool IsTemplate(const std::filesystem::path& file) {
  return std::filesystem::relative(file, std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content").string().rfind(
             "templates/", 0) == 0;
}

// A parent "Triggers" and a name "Plan" give "Triggers/Plan"; a root object gives its bare name.
// The result has to be spelled as the "$ref" values are, because the tests compare the two
// directly.
std::string PathOf(const nlohmann::json& object) {
  const std::string parent = object.value("parent", "");
  return (parent.empty() ? "" : parent + "/") + object.value("name", "");
}

// The "$ref" of a component's field, or nothing.
std::string RefOf(const nlohmann::json& component, const char* field) {
  const auto fields = component.value("fields", nlohmann::json::object());
  // The object check matters because value() throws on JSON that is not an object, such as a plain
  // number or string.
  if (!fields.contains(field) || !fields[field].is_object()) return {};
  return fields[field].value("$ref", "");
}

// An "interfaces" entry counts as a match for whatever contract is asked about, without checking
// that the type implements it. A component with no bind list is bound as nothing.
bool BoundAs(const nlohmann::json& component, const std::string& contract) {
  for (const auto& bind : component.value("bind", nlohmann::json::array()))
    if (bind == contract || bind == "interfaces") return true;
  return false;
}

TEST(SceneActionsContent, CutScenesAreModalInteractionsAndSavedOneShotsHaveTheirState) {
  const std::set<std::string> cutScenes{"CutScenePlayer", "CutSceneChanger"};
  const std::set<std::string> oneShots{"DisposablePlayerTrigger", "CutSceneTrigger", "TriggerPositionSetter",
                                       "DisposableEvent", "SchoolLadder", "WeakFence", "BoardBridge",
                                       "LairCurbstone", "LairLadder", "Cage", "Trap", "SawmillController"};
  // Per file: the one-shots its saved states name, and the cage exits.
  std::map<std::filesystem::path, std::set<std::string>> saved, cageExits;
  // References are gathered in a pass of their own because a saved state or a cage may come after
  // the object it names. Judging in the same pass would make the result depend on the order in the
  // file.
  testing_support::ForEachContentComponent([&](const auto& file, const auto&, const auto& component) {
    if (component.value("type", "") == "SerializeDisposableState") saved[file].insert(RefOf(component, "_switcher"));
    // The field alone decides, whatever the component's type, and components without the reference
    // add nothing.
    if (std::string exit = RefOf(component, "_exitAnimation"); !exit.empty()) cageExits[file].insert(exit);
  });
  testing_support::ForEachContentComponent([&](const auto& file, const auto& object, const auto& component) {
    const std::string type = component.value("type", "");
    const std::string where = file.filename().string() + ":" + PathOf(object);
    if (cutScenes.count(type)) {
      // The cage's exit runs inside the cage's own modal interaction.
      if (cageExits[file].count(PathOf(object)))
        EXPECT_FALSE(BoundAs(component, "IContinuous")) << where << ": the cage's exit is not an interaction of its own";
      else
        EXPECT_TRUE(BoundAs(component, "IContinuous")) << where << ": a cut-scene the interaction control never sees";
    }
    if (oneShots.count(type)) {
      EXPECT_FALSE(IsTemplate(file)) << where << ": a saved one-shot " << type
                                     << " belongs in its scene, where its saved state can name it";
      // The lookup is per file, so a state in another scene that names the same path does not
      // count. A CutSceneTrigger on "Triggers/Plan" passes only if a SerializeDisposableState in
      // its own file has a _switcher pointing to "Triggers/Plan". A file with no saved states gets
      // an empty set here, and its one-shots fail.
      EXPECT_TRUE(saved[file].count(PathOf(object))) << where << ": a one-shot " << type
                                                     << " without a SerializeDisposableState";
    }
  });
}

TEST(SceneActionsContent, SavedIdsAreUniqueAcrossAllScenesAndNeverSitInATemplate) {
  // Kept outside the walk so that ids are compared between files as well as within one.
  std::map<std::string, std::string> owners;
  testing_support::ForEachContentComponent([&](const auto& file, const auto& object, const auto& component) {
    if (component.value("type", "") != "UniqueId") return;
    const std::string where = file.filename().string() + ":" + PathOf(object);
    EXPECT_FALSE(IsTemplate(file)) << where << ": every copy of a template would share the id";
    const std::string id = component.value("fields", nlohmann::json::object()).value("_id", "");
    EXPECT_FALSE(id.empty()) << where;
    // emplace leaves an existing entry alone, so a repeated id reports the object that had it
    // first. With three copies, the second and the third both name the first.
    const auto [it, fresh] = owners.emplace(id, where);
    EXPECT_TRUE(fresh) << "the id " << id << " of " << where << " is also " << it->second << "'s";
  });
}

class CutSceneTriggerRun : public FarmInputRun {
protected:
  template <class T>
  T& Find(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<T>();
  }
};

TEST_F(CutSceneTriggerRun, TheTreehousesPlanTriggerPlaysOnceAsAModalInteractionAndUnlocksThePlayerAtItsEnd) {
  TravelTo("Scenes/Treehouse");
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  engine_->RunFrames(30);
  ASSERT_EQ(control.CurrentContinuous(), nullptr);
  ASSERT_TRUE(Active("Triggers/Plan"));
  auto& plan = Find<CutScenePlayer>("Cutscenes/Plan");
  // Counting starts before the player moves, so an enter raised on the first frame in the trigger
  // is not missed.
  int enters = 0, exits = 0;
  plan.OnEnter().Subscribe([&] { ++enters; });
  plan.OnExit().Subscribe([&] { ++exits; });

  player.SetPositionAndRotation({0, 0, 4}, engine::math::Identity());
  ASSERT_TRUE(engine_->RunUntil([&] { return enters == 1; }, 10));
  // The control must hold this very cut-scene player, not just any interaction.
  EXPECT_EQ(control.CurrentContinuous(), static_cast<IContinuous*>(&plan));
  EXPECT_TRUE(player.Locked());
  // The trigger is already used up while the cut-scene is still playing, not only once it ends.
  EXPECT_TRUE(Find<CutSceneTrigger>("Triggers/Plan").IsDisposed());

  ASSERT_TRUE(engine_->RunUntil([&] { return exits == 1; }, 600));
  EXPECT_EQ(control.CurrentContinuous(), nullptr);
  EXPECT_FALSE(player.Locked());

  // Out and in again: used up, it plays nothing more.
  player.SetPositionAndRotation({0, 0, -4}, engine::math::Identity());
  // These frames outside let the game notice that the player has left, so that the next move is a
  // real second entry.
  engine_->RunFrames(5);
  player.SetPositionAndRotation({0, 0, 4}, engine::math::Identity());
  engine_->RunFrames(30);
  // The second visit lasts 30 frames, longer than the 10 allowed for the first start, so a replay
  // would have shown up in the count.
  EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace game
