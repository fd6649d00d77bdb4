// The antagonist's body on the farm's content: the projectile filter, the catch
// ray, the teleport and its switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/antagonist/player_abduction.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

class ExposedProjectileTrigger : public ProjectileTrigger {
public:
  void Collide(const engine::Collision& collision) { OnCollisionEnter(collision); }
  void Enter(engine::Collider& other) { OnTriggerEnter(other); }
};

struct ProjectileRow {
  const char* name;
  bool isTrigger, speedLimit, throwableOnly;  // the trigger's settings (limit 2 m/s)
  bool byTrigger;                             // a trigger entry, else a collision
  bool onProjectileLayer, marked;             // the other object
  float speed;                                // of its body; < 0: no body
  bool counts;
};

class Projectiles : public FarmAntagonist, public ::testing::WithParamInterface<ProjectileRow> {
protected:
  void TestBody() override {}
};

TEST_P(Projectiles, CountAsTheRowSays) {
  const ProjectileRow& row = GetParam();
  engine::GameObject& host = engine_->GetWorld().CreateGameObject("Host");
  auto& trigger = host.AddComponent<ExposedProjectileTrigger>();
  // Configure takes throwableOnly before speedLimit, the reverse of the row's order. Both are
  // bool, so a swap would compile and quietly test the wrong setting.
  trigger.Configure(row.isTrigger, row.throwableOnly, row.speedLimit, 2);
  int hits = 0;
  trigger.OnProjectileEnter.Subscribe([&](IThrowable&) { ++hits; });

  engine::GameObject& other = engine_->GetWorld().CreateGameObject("Other");
  // Placed away from the spot where objects are created. The callback is called by hand below and
  // no frame is run, so the body still has the row's speed when the trigger judges it.
  other.transform().SetPosition({30, 5, 30});
  other.SetLayer(engine::LayerMask::NameToLayer(row.onProjectileLayer ? "Projectile" : "Default"));
  auto& collider = other.AddComponent<engine::SphereCollider>();
  engine::Rigidbody* body = nullptr;
  // A negative speed leaves body null, and the collision passes that on. A speed of 0 is a
  // different case: a body at rest.
  if (row.speed >= 0) {
    body = &other.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({row.speed, 0, 0});
  }
  if (row.marked) other.AddComponent<ThrowableItem>();
  if (row.byTrigger) {
    trigger.Enter(collider);
  } else {
    engine::Collision collision;
    collision.collider = &collider;
    collision.rigidbody = body;
    trigger.Collide(collision);
  }
  EXPECT_EQ(hits, row.counts ? 1 : 0) << row.name;
}

// The limit is 2 m/s: a body at 3 counts and one at 1 does not. With the limit on, an object
// without a body fails it; with the limit off, the same object counts. throwableOnly lifts the
// layer condition but not the need for the marker.
INSTANTIATE_TEST_SUITE_P(
    Table, Projectiles,
    ::testing::Values(
        ProjectileRow{"collision counts", false, false, false, false, true, true, 0, true},
        ProjectileRow{"collision mode ignores entries", false, false, false, true, true, true, 0, false},
        ProjectileRow{"trigger mode counts entries", true, false, false, true, true, true, 0, true},
        ProjectileRow{"trigger mode ignores collisions", true, false, false, false, true, true, 0, false},
        ProjectileRow{"a limit passes a fast body", false, true, false, false, true, true, 3, true},
        ProjectileRow{"a limit stops a slow body", false, true, false, false, true, true, 1, false},
        ProjectileRow{"a limit stops no body", false, true, false, false, true, true, -1, false},
        ProjectileRow{"no limit passes no body", false, false, false, false, true, true, -1, true},
        ProjectileRow{"another layer is left out", false, false, false, false, false, true, 0, false},
        ProjectileRow{"throwable only takes any layer", false, false, true, false, false, true, 0, true},
        ProjectileRow{"no marker never counts", false, false, true, false, true, false, 0, false}),
    [](const ::testing::TestParamInfo<ProjectileRow>& info) {
      std::string name = info.param.name;
      // Test names may hold just letters, digits and underscores, and must differ within the
      // suite: "collision counts" becomes "collision_counts".
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

class AntagonistBodyTest : public FarmAntagonist {};

TEST_F(AntagonistBodyTest, TheCatchRayIsClearOrBlockedAndFalseWithTheCheckOff) {
  // The antagonist looks along +z at a player 1.5 m ahead. Later the player stands 5 m ahead, with
  // the fence in between.
  PlaceAntagonist({-10, 0, 4}, {0, 0, 1});
  PlacePlayer({-10, 0, 5.5f});
  // A reference to the player's own transform, so it follows each PlacePlayer below.
  engine::Transform& camera = PlayerService().CameraPoint();
  EXPECT_TRUE(Body().TryRaycast(camera));
  EXPECT_TRUE(log_->Contains("isHitted1 = False Object "));
  PlacePlayer({-10, 0, 9});  // behind the fence
  EXPECT_FALSE(Body().TryRaycast(camera));
  EXPECT_TRUE(log_->Contains("isHitted1 = True Object Fence"));
  // The check switched off: never clear.
  PlacePlayer({-10, 0, 5.5f});
  engine::Json fields = {{"_checkCathWithRay", false}};
  engine::ContentContext context{engine_->Content(), "test", Body().gameObject().Path(), nullptr};
  engine::ContentReader reader(context, fields);
  // Runs the body's own field reading over a JSON object that holds just the one switch. The
  // player is back at the spot that was clear above, so a false result now comes from the switch.
  Body().Fields(reader);
  EXPECT_FALSE(Body().TryRaycast(camera));
}

TEST_F(AntagonistBodyTest, TheTeleportFollowsItsSwitches) {
  engine::GameObject& teleport = *engine_->GetWorld().FindObject("Patrol/Teleport");
  const engine::Vector3 point = engine_->GetWorld().FindObject("Patrol/Teleport/Point")->transform().Position();
  // The player is first put outside for three frames, so the next placement is a new entry even
  // when the last walk left the player inside the volume.
  auto walkIn = [&] {
    PlacePlayer({0, 0, -5}, 3);
    PlacePlayer(teleport.transform().Position() - engine::Vector3{0, 1, 0}, 3);
  };
  PlaceAntagonist({0, 0, 10});
  walkIn();
  EXPECT_LT(engine::math::Distance(Body().Position(), point), 0.1f);
  // The antagonist walks into the disable trigger: no teleport.
  PlaceAntagonist(engine_->GetWorld().FindObject("Patrol/TeleportOff")->transform().Position() - engine::Vector3{0, 1, 0});
  engine_->RunFrames(3);
  // Shows that the disable trigger fired; without this, the missing teleport below could have
  // another cause.
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Disable False"));
  PlaceAntagonist({0, 0, 10});
  walkIn();
  EXPECT_GT(engine::math::Distance(Body().Position(), point), 1);
  // The end of an abduction switches it on again.
  SceneService<PlayerAbduction>().OnAbductAnimationEnd().Raise();
  walkIn();
  EXPECT_LT(engine::math::Distance(Body().Position(), point), 0.1f);
}

}  // namespace
}  // namespace game
