#pragma once
// A player rig over the player's project settings, and world objects built in
// code: an object made inactive so that its fields are set before it wakes, fake
// door agents, and a held tool that answers the locks as told.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/doors_opening.h"
#include "game/world/item.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game::world_test {

using testing_support::CountingEvents;
using testing_support::SetField;

// An agent at a door: its priority, auto-open and position as told.
class FakeAgent : public engine::Component, public IDoorsOpening {
public:
  int priority = 1;
  bool autoOpen = true;
  int Priority() const override { return priority; }
  bool AutoOpen() const override { return autoOpen; }
  engine::Vector3 Position() const override { return transform().Position(); }
};

// A held item that fits the locks when told.
class Tool : public Item {
public:
  bool fits = true;
  bool TryApplyTo(Lock&, Player&) override { return fits; }
  bool TryApplyTo(DoorsBasement&) override { return fits; }
};

class WorldFixture : public player_test::PlayerFixture {
protected:
  // A root object, inactive until Wake, so that fields go in before Awake.
  engine::GameObject& Sleeping(const std::string& name, const engine::Vector3& at = {0, 0, 0}) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.SetActive(false);
    go.transform().SetPosition(at);
    return go;
  }
  engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const engine::Vector3& local = {0, 0, 0}) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition(local);
    return go;
  }
  static void Wake(engine::GameObject& go) { go.SetActive(true); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // A tool in the player's hands.
  Tool& HoldTool(bool fits = true) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Tool");
    go.AddComponent<engine::Rigidbody>();
    Tool& tool = go.AddComponent<Tool>();
    SetField(tool, "_body", engine::Ref<engine::Rigidbody>(go.GetComponent<engine::Rigidbody>()));
    tool.fits = fits;
    rig_->inventory->TryReceive(&tool);
    return tool;
  }
};

}  // namespace game::world_test
