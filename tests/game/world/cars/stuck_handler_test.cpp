/*
 * Moves a transform along x in scripted legs and tests a StuckHandler after each step, then
 * compares its events, its state and its still time with the expected ones. The handler is built
 * with a 2 s limit and a 0.01 m threshold. Each case has its own transform, handler and counters,
 * so no still time carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/cars/stuck_handler.h"
#include "tests/support/scene_fixture.h"

namespace game {
namespace {

// Steps of a quarter second, so that 8 still steps make exactly the 2 s limit.
constexpr float kStep = 0.25f;

struct Leg {
  float perStep;  // metres moved along x in each step
  int steps;
};

class StuckHandlerTest : public testing_support::SceneFixture, public ::testing::Test {};

TEST_F(StuckHandlerTest, StillTimeMakesTheCarStuckAndMovingFreesIt) {
  struct Case {
    const char* name;
    std::vector<Leg> legs;
    int stuck, unstuck;
    bool isStuck;
    float stillTime;
  };
  // Six still steps give 1.5 s and two moving steps take 0.5 s off, which leaves 1.0 s; four more
  // still steps then reach the limit. Once the car is stuck, the still time reads 0.
  const Case cases[] = {
      {"still for 2 s", {{0, 8}}, 1, 0, true, 0},
      {"still for longer raises once", {{0, 30}}, 1, 0, true, 0},
      {"1 cm a step counts as still", {{0.01f, 8}}, 1, 0, true, 0},
      {"just short of the limit", {{0, 7}}, 0, 0, false, 1.75f},
      {"moving frees it once", {{0, 8}, {0.02f, 1}, {0.02f, 5}}, 1, 1, false, 0},
      {"stuck again after moving", {{0, 8}, {0.02f, 1}, {0, 8}}, 2, 1, true, 0},
      {"a partial still time counts down", {{0, 6}, {0.05f, 2}}, 0, 0, false, 1.0f},
      {"and then needs only the rest", {{0, 6}, {0.05f, 2}, {0, 4}}, 1, 0, true, 0},
      {"counting down stops at zero", {{0, 2}, {0.05f, 5}}, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& body = Make("Car");
    StuckHandler handler(body, 2.0f, 0.01f);
    int stuck = 0, unstuck = 0;
    handler.OnStuck.Subscribe([&] { ++stuck; });
    handler.OnUnstuck.Subscribe([&] { ++unstuck; });
    for (const Leg& leg : c.legs)
      for (int i = 0; i < leg.steps; ++i) {
        // The move comes before the test, so the handler measures this step's distance.
        body.SetPosition(body.Position() + engine::Vector3(leg.perStep, 0, 0));
        handler.Test(kStep);
      }
    EXPECT_EQ(stuck, c.stuck);
    EXPECT_EQ(unstuck, c.unstuck);
    EXPECT_EQ(handler.IsStuck(), c.isStuck);
    EXPECT_FLOAT_EQ(handler.StillTime(), c.stillTime);
  }
}

}  // namespace
}  // namespace game
