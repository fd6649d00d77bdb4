// The content's saved objects: each saved-state and movable component is bound
// for the scene's capture, every openable and one-shot object of the farm has
// its saved state, and the farm's doors come back as they were left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/content_refs.h"
#include "engine/scene/world.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/scene_state/serialize_state.h"
#include "tests/support/game/content_files.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

TEST(SceneStateContent, EverySavedStateAndMovableComponentCarriesItsBinding) {
  // The match is on the "type" string of each content component, so a renamed type would drop out
  // of this check without an error of its own.
  const std::set<std::string> bound{"SerializeOpenState", "SerializeDisposableState", "SerializeCollectable",
                                    "TransportableEntity"};
  int found = 0;
  testing_support::ForEachContentComponent([&](const std::filesystem::path& file, const nlohmann::json& object,
                                               const nlohmann::json& component) {
    if (!bound.count(component.value("type", ""))) return;
    ++found;
    EXPECT_TRUE(component.contains("bind") && !component["bind"].empty())
        << file.filename() << ":" << object.value("name", "") << " " << component.value("type", "")
        << " is not bound, so the scene's capture does not see it";
  });
  // Without this the test would pass when the walk over the content met none of the four types and
  // so checked nothing.
  EXPECT_GT(found, 0);
}

// Every openable and one-shot object of the farm is some saved state's object.
template <class T>
void ExpectEverySwitcherSaved(const char* kind) {
  std::set<const IInteractableSwitcher<T>*> saved;
  for (auto* state : engine::World::Get().FindObjectsOfType<SerializeState<T>>(true)) saved.insert(state->SavedObject());
  for (auto* component : engine::World::Get().FindObjectsOfType<engine::Component>(true)) {
    // The switcher interface is reached by a cross-cast from the component. The cast gives the
    // same interface pointer type that SavedObject() puts in the set, so the two can be compared
    // by address.
    auto* switcher = dynamic_cast<IInteractableSwitcher<T>*>(component);
    if (!switcher) continue;
    EXPECT_TRUE(saved.count(switcher)) << component->gameObject().Path() << " has no saved " << kind << " state";
  }
}

// Runs on the loaded content with a live engine, unlike the plain TEST above, which only reads the
// JSON files.
class SceneStateContentRun : public ContentRun {
protected:
  template <class C>
  C& Object(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<C>();
  }
};

TEST_F(SceneStateContentRun, EveryOpenableAndOneShotObjectOfTheFarmIsSaved) {
  StartFarm();
  // The two kinds are separate instantiations: a door with an opening state is looked for only
  // among SerializeState<OpeningState>, a one-shot only among SerializeState<DisposableState>.
  ExpectEverySwitcherSaved<OpeningState>("opening");
  ExpectEverySwitcherSaved<DisposableState>("one-shot");
}

TEST_F(SceneStateContentRun, TheFarmsDoorsComeBackAsTheyWereLeft) {
  StartFarm();
  Object<TwoSideDoor>("Doors/ShedDoor/Leaf").MoveToState(OpeningState::Open);
  Object<DisposableDoor>("Doors/CellarDoor/Leaf").Dispose();
  // The trip takes the farm away and starts it again. The doors are looked up by path after it,
  // never through references taken before it.
  TravelTo("Scenes/Treehouse");
  TravelTo("Scenes/Farm");
  EXPECT_EQ(Object<TwoSideDoor>("Doors/ShedDoor/Leaf").StateTitle(), OpeningState::Open);
  EXPECT_TRUE(Object<DisposableDoor>("Doors/CellarDoor/Leaf").IsDisposed());
  // Being used up must also close the door to interaction, so both the restored flag and its
  // effect are checked.
  EXPECT_FALSE(Object<DisposableDoor>("Doors/CellarDoor/Leaf").IsAvailable());
}

}  // namespace
}  // namespace game
