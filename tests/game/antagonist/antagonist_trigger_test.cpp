// The antagonist's trigger volume: one event per collider that carries the body.
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_trigger.h"
#include "tests/support/scene_fixture.h"

namespace game {
namespace {

// The callbacks the physics step makes, called by the test.
class ExposedTrigger : public AntagonistTrigger {
public:
  void Enter(engine::Collider& other) { OnTriggerEnter(other); }
  void Exit(engine::Collider& other) { OnTriggerExit(other); }
};

class AntagonistTriggerTest : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  engine::Collider& Part(const char* name, bool body) {
    engine::Transform& t = Make(name);
    if (body) t.gameObject().AddComponent<AntagonistBody>();
    return t.gameObject().AddComponent<engine::BoxCollider>();
  }
};

TEST_F(AntagonistTriggerTest, EachColliderThatCarriesTheBodyCountsWithNoGuard) {
  auto& trigger = Make("Zone").gameObject().AddComponent<ExposedTrigger>();
  int enters = 0, exits = 0;
  trigger.OnAntagonistEnter.Subscribe([&](AntagonistTrigger&, const AntagonistBody&) { ++enters; });
  trigger.OnAntagonistExit.Subscribe([&](AntagonistTrigger&, const AntagonistBody&) { ++exits; });
  engine::Collider& torso = Part("Torso", true);
  engine::Collider& arm = Part("Arm", true);
  engine::Collider& crate = Part("Crate", false);
  trigger.Enter(torso);
  trigger.Enter(arm);
  trigger.Enter(torso);
  trigger.Enter(crate);
  EXPECT_EQ(enters, 3);
  EXPECT_TRUE(trigger.StayInTrigger());
  trigger.Exit(arm);  // the last exit seen decides, though the torso is still in
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(trigger.StayInTrigger());
  trigger.Exit(crate);
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace game
