// ProjectileEvent: the actions content gives it run on every hit its detector
// admits, before the hit is announced, and on no other.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "game/antagonist/projectile_event.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

// Makes the trigger handler callable, so the test hands over a collider directly and needs no
// physics step.
class ExposedProjectileEvent : public ProjectileEvent {
public:
  void Enter(engine::Collider& other) { OnTriggerEnter(other); }
};

class ProjectileEventTest : public core_test::CoreTest {};

TEST_F(ProjectileEventTest, AnAdmittedHitRunsTheContentsActionsBeforeItIsAnnounced) {
  engine::GameObject& lamp = Engine().GetWorld().CreateGameObject("Lamp");
  // Starts inactive, so finding it active later proves that the configured action ran.
  lamp.SetActive(false);
  engine::GameObject& host = Engine().GetWorld().CreateGameObject("Target");
  auto& target = host.AddComponent<ExposedProjectileEvent>();
  // The only action switches on the object named Lamp, and the throwable-only check is turned on
  // so that a plain collider is refused.
  ReadFields(target, {{"_isTrigger", true},
                      {"_checkThrowableOnly", true},
                      {"_onEnter", {{{"$type", "SetActiveObject"},
                                     {"_activatables", {{{"SceneObject", {{"$ref", "Lamp"}}}, {"Active", true}}}}}}}});
  std::string seen;
  // Samples the lamp at the moment of the announcement, since its final state could not reveal the
  // order. An empty string means no announcement came.
  target.OnProjectileEnter.Subscribe([&](IThrowable&) { seen = lamp.ActiveSelf() ? "lit" : "dark"; });

  engine::GameObject& stone = Engine().GetWorld().CreateGameObject("Stone");
  auto& plain = stone.AddComponent<engine::SphereCollider>();
  target.Enter(plain);
  EXPECT_FALSE(lamp.ActiveSelf()) << "not a thrown item";
  EXPECT_EQ(seen, "");

  engine::GameObject& can = Engine().GetWorld().CreateGameObject("Can");
  auto& thrown = can.AddComponent<engine::SphereCollider>();
  // The one difference from the stone that matters: this component on the collider's object gets
  // the hit admitted.
  can.AddComponent<ThrowableItem>();
  target.Enter(thrown);
  EXPECT_TRUE(lamp.ActiveSelf());
  EXPECT_EQ(seen, "lit") << "the actions ran first";
}

}  // namespace
}  // namespace game
