#pragma once
// The farm's content booted to the moment its antagonist wakes after the opening
// cut-scene, with the antagonist's services at hand and helpers that place the
// player and the antagonist on the farm's navigation mesh. The farm is open
// ground (40 x 40 m, the mesh 0.5 m in from its edge) with the yard's tower
// (not walkable) around (12.5, 0, 0) and a fence over x -20..-4 at z 7.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/world.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/chase.h"
#include "game/antagonist/check_navmesh.h"
#include "game/antagonist/patrol.h"
#include "game/player/player.h"
#include "tests/support/game/content_run.h"

namespace game {

class FarmAntagonist : public ContentRun {
  struct WorldScope : engine::ContentScope {
    engine::GameObject* FindObject(std::string_view path) const override { return engine::World::Get().FindObject(path); }
  } _scope;

protected:
  void SetUp() override {
    ContentRun::SetUp();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    ASSERT_TRUE(RunUntilAntagonistLooksAround());
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 60));
  }
  void TearDown() override {
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
    ContentRun::TearDown();
  }

  Antagonist& Facade() { return SceneService<Antagonist>(); }
  AntagonistStateMachine& Machine() { return SceneService<AntagonistStateMachine>(); }
  AntagonistBody& Body() { return SceneService<AntagonistBody>(); }
  AntagonistEyesSensor& Eyes() { return SceneService<AntagonistEyesSensor>(); }
  AntagonistEarsSensor& Ears() { return SceneService<AntagonistEarsSensor>(); }
  Patrol& PatrolService() { return SceneService<Patrol>(); }
  Player& PlayerService() { return SceneService<Player>(); }
  EnemyState State() { return Machine().CurrentState(); }
  // The log lines that hold `text`.
  int LogCount(std::string_view text) {
    int n = 0;
    for (const engine::LogLine& line : log_->Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  // Fills a component's fields as content would; references name objects by their path.
  template <class C>
  void ReadFields(C& component, const engine::Json& fields) {
    engine::ContentContext context{engine_->Content(), "test", component.gameObject().Path(), &_scope};
    engine::ContentReader reader(context, fields);
    component.Fields(reader);
    reader.CheckAllUsed();
  }

  // The catch state without the catch: the catch service is disposed first, so
  // the antagonist only holds still (until its state changes).
  void HoldStill() {
    SceneService<CatchPlayer>().Dispose();
    Machine().MoveToState(EnemyState::CatchPlayer);
  }
  // The antagonist at `position` looking along `forward` (flattened).
  void PlaceAntagonist(const engine::Vector3& position, const engine::Vector3& forward = {0, 0, -1}) {
    Facade().SetPositionAndRotation(position, engine::math::LookRotation(forward));
  }
  // The player's feet at `position`; a few frames let the mesh check and the eyes see it.
  void PlacePlayer(const engine::Vector3& position, int frames = 6) {
    PlayerService().SetPosition(position);
    engine_->RunFrames(frames);
  }
  // The player standing `metres` in front of the antagonist.
  void PlacePlayerInFront(float metres, int frames = 6) {
    const engine::Vector3 at = Body().Position() + engine::math::Forward(Body().Rotation()) * metres;
    PlacePlayer({at.x, 0, at.z}, frames);
  }
};

}  // namespace game
