/*
 * Wakes cars with WheelEffects on their wheels and checks what the first step sets up: the car's
 * smoke found and stopped, and one parent for skid trails that a second car reuses. The components
 * go onto a sleeping chassis, so they start together once it is activated. A car without a
 * particle system must log a warning instead.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/world/cars/wheel_effects.h"
#include "tests/game/world/cars/cars_fixture.h"

namespace game::cars_test {
namespace {

using WheelEffectsTest = CarsFixture;

TEST_F(WheelEffectsTest, StartingStopsTheCarsSmokeAndSharesOneTrailParent) {
  engine::GameObject& car = Chassis({0, 5, 0});
  engine::ParticleSystem& smoke = Make("Smoke", {0, 0, 0}, &car.transform()).AddComponent<engine::ParticleSystem>();
  WheelEffects* effects[4];
  for (int i = 0; i < 4; ++i) effects[i] = &wheels[i]->gameObject().AddComponent<WheelEffects>();
  car.SetActive(true);
  // Played after the activation, so the smoke can be off below only if the step stopped it.
  smoke.Play();
  Steps(1);
  EXPECT_FALSE(smoke.IsEmitting());
  engine::Transform* parent = WheelEffects::SkidTrailsDetachedParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->gameObject().Name(), "Skid Trails - Detached");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(effects[i]->WheelCollider(), wheels[i]);
    EXPECT_EQ(effects[i]->SkidParticles(), &smoke);
    EXPECT_FALSE(effects[i]->PlayingAudio);
  }
  // A second car lays its trails under the same parent.
  engine::GameObject& second = Chassis({2, 5, 0});
  second.AddComponent<engine::ParticleSystem>();
  // Chassis has refilled the wheel array, so this is a wheel of the second car.
  wheels[0]->gameObject().AddComponent<WheelEffects>();
  second.SetActive(true);
  Steps(1);
  EXPECT_EQ(WheelEffects::SkidTrailsDetachedParent(), parent);
}

TEST_F(WheelEffectsTest, ACarWithoutSmokeWarnsNamingTheWheel) {
  engine::ScopedLogCapture log;
  engine::GameObject& car = Chassis({0, 5, 0});
  wheels[2]->gameObject().AddComponent<WheelEffects>();
  car.SetActive(true);
  Steps(1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "RearLeft no particle system found on car to generate smoke particles"));
}

}  // namespace
}  // namespace game::cars_test
