/*
 * Puts two held animations behind one CutSceneChanger and checks that changing stops the current
 * one first, even when the new one is null and the call throws. Play and Back must then reach the
 * new animation.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/world/cut_scene_changer.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class CutSceneChangerTest : public WorldFixture {};

TEST_F(CutSceneChangerTest, ChangingStopsTheCurrentPlayerAndAMissingOneThrowsAfterTheStop) {
  engine::GameObject& host = engine_->GetWorld().CreateGameObject("Barn");
  auto& first = host.AddComponent<testing_support::HeldAnimation>();
  auto& other = host.AddComponent<testing_support::HeldAnimation>();
  auto& changer = host.AddComponent<CutSceneChanger>();
  changer.Animation = &first;
  int exits = 0;
  changer.OnExit().Subscribe([&] { ++exits; });

  // Stays pending while the first animation runs, so the change below has something to stop.
  engine::Task<> play = changer.Play();
  ASSERT_TRUE(first.Running());
  try {
    changer.ChangeAnimation(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Animation cannot be null");
  }
  EXPECT_FALSE(first.Running()) << "stopped before the throw";
  // The stop ends the pending play normally: the exception reaches the caller of the change, not
  // the task.
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(changer.Animation.Get(), &first) << "the stopped player stays";

  changer.ChangeAnimation(&other);
  EXPECT_EQ(changer.Animation.Get(), &other);
  play = changer.Play();
  EXPECT_EQ(other.plays, 1);
  EXPECT_EQ(first.plays, 1);
  // Back skips the current animation, which completes the second play.
  changer.Back();
  EXPECT_EQ(other.skips, 1);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace game::world_test
