// The antagonist's sight and hearing on the farm's content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/world.h"
#include "game/antagonist/antagonist_stats.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

using engine::LogLevel;

// Each test starts with the player at z 19, behind an antagonist at z 10 that looks along -z, so
// nothing is in view until the test moves the player.
class Senses : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    PlaceAntagonist({0, 0, 10});
    PlacePlayer({0, 0, 19});
    Machine().MoveToState(EnemyState::LookAround);  // stands still for its look-around
  }
  // Frames until the eyes report the player, at most `limit`.
  int FramesUntilSeen(int limit) {
    // Frames run one at a time, so the result counts from 1: a return of 1 means the first frame
    // was enough, and -1 means the limit passed without a sighting.
    for (int i = 1; i <= limit; ++i) {
      engine_->RunFrames(1);
      if (Eyes().IsPlayerVisible()) return i;
    }
    return -1;
  }
  // Builds a box collider centred on `center`. `size` is the full extent, not half of it, which
  // the hole in the gap test below relies on.
  void Wall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Wall");
    go.transform().SetPosition(center);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
  }
};

TEST_F(Senses, AtSpeedOneThePlayerMustStayInViewForASecond) {
  // The second argument is the number of frames to run after placing. Zero leaves the whole wait
  // to the count below.
  PlacePlayer({0, 0, 0}, 0);  // 10 m ahead: beyond the delay-see distance
  const int frames = FramesUntilSeen(120);
  // One second is 60 frames here, and the tolerance of 2 absorbs rounding in the summed frame
  // times.
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "VisibleIfLowDistance = False"));
}

// The player is 4 m ahead, so the one-second wait is skipped and the first frame already reports
// it.
TEST_F(Senses, WithinTheDelaySeeDistanceThePlayerIsSeenAtTheFirstLook) {
  PlacePlayer({0, 0, 6}, 0);
  EXPECT_EQ(FramesUntilSeen(5), 1);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "VisibleIfLowDistance = True"));
}

// The second in view may be made of pieces: 30 frames in view, 60 frames behind, then about 30
// more complete it.
TEST_F(Senses, LookingAwayKeepsTheSightTimer) {
  PlacePlayer({0, 0, 0}, 30);  // half a second in view
  const float half = Eyes().SightTimer();
  EXPECT_NEAR(half, 0.5f, 0.05f);
  PlacePlayer({0, 0, 19}, 60);  // behind for a second
  // Exact equality is meant: time out of view neither adds to the timer nor lets it decay.
  EXPECT_EQ(Eyes().SightTimer(), half);
  PlacePlayer({0, 0, 0}, 0);
  EXPECT_NEAR(FramesUntilSeen(60), 30, 2);
  // Being seen resets the timer.
  EXPECT_EQ(Eyes().SightTimer(), 0);
}

// A free ray to the aim point is not enough to be seen: the test shows the ray clear and still
// expects no sighting.
TEST_F(Senses, AGapOnlyTheStraightLinePassesLeavesThePlayerUnseen) {
  PlacePlayer({0, 0, 2}, 0);
  // A wall halfway with a 10 cm hole on the line from the eyes to the aim.
  const engine::Vector3 eyes = SceneService<AntagonistBindings>().RaycastPoint->Position();
  const engine::Vector3 aim = PlayerService().Position() + engine::Vector3{0, 0.75f, 0};
  // The midpoint of eyes and aim lies on the line, so the four boxes around it leave the ray free.
  const engine::Vector3 hole = (eyes + aim) * 0.5f;
  const float z = hole.z, hw = 0.05f;
  // The box is 4 wide and its centre is 2 + 0.05 to the side, so its inner edge ends 0.05 from the
  // line. With its mirror image this leaves 0.1 m.
  Wall({hole.x - 2 - hw, hole.y, z}, {4, 6, 0.2f});
  Wall({hole.x + 2 + hw, hole.y, z}, {4, 6, 0.2f});
  // The same sum closes the column above and below: height 3, centre 1.5 + 0.05 away, edge 0.05
  // from the line.
  Wall({hole.x, hole.y + 1.5f + hw, z}, {2 * hw, 3, 0.2f});
  Wall({hole.x, hole.y - 1.5f - hw, z}, {2 * hw, 3, 0.2f});
  // 120 frames is twice the time that suffices in open view, so -1 cannot come from a wait that
  // was too short.
  EXPECT_EQ(FramesUntilSeen(120), -1);
  // The straight line itself is clear.
  EXPECT_FALSE(engine::Physics::Raycast(eyes, aim - eyes, engine::math::Distance(eyes, aim) - 0.5f,
                                        SceneService<AntagonistEyesData>().Mask()));
}

TEST_F(Senses, WithoutCanSeePlayerTheEyesLoseThePlayerAndNeverSeeIt) {
  PlacePlayer({0, 0, 6}, 2);
  ASSERT_TRUE(Eyes().IsPlayerVisible());
  int lost = 0;
  // Subscribed once the player is in view, so the count holds only the loss caused by the flag.
  Eyes().OnGetOutSight.Subscribe([&] { ++lost; });
  SceneService<GameState>().SetCanSeePlayer(false);
  engine_->RunFrames(30);
  // Over 30 frames the loss is reported once, not once per frame.
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(Eyes().IsPlayerVisible());
}

// ---- hearing

struct HearingRow {
  const char* name;
  bool step;             // the player's step, else a world noise
  engine::Vector3 antagonist, at;  // where the antagonist stands, where the noise is (the player for a step)
  float radius;          // the noise's
  // The first two set up the player and the CanSeePlayer flag; `heard` is the expected outcome.
  bool crouched, canSee, heard;
};

class Hearing : public Senses, public ::testing::WithParamInterface<HearingRow> {
protected:
  // testing::Test leaves TestBody pure virtual. The class that TEST_P generates overrides this
  // empty body.
  void TestBody() override {}
};

// Steps are judged by the hearing distance: 5 m is heard, 11 m is not. A noise is judged by its
// own radius: at 5 m, 6 reaches and 4 does not. Crouching and CanSeePlayer silence steps, while a
// noise is heard without the flag.
TEST_P(Hearing, HearsAsTheRowSays) {
  const HearingRow& row = GetParam();
  SCOPED_TRACE(row.name);
  PlaceAntagonist(row.antagonist);
  PlacePlayer(row.step ? row.at : engine::Vector3{0, 0, 19});
  if (row.crouched) PlayerService().ToggleCrouch();
  // The poses and the crouch get two frames to settle before the sound is made.
  engine_->RunFrames(2);
  SceneService<GameState>().SetCanSeePlayer(row.canSee);
  int heard = 0;
  // Subscribed last, so that nothing heard during the setup is counted.
  Ears().OnHearSound.Subscribe([&](const HearableSound&) { ++heard; });
  if (row.step)
    PlayerService().OnStep.Raise();
  else
    Ears().HearSound(row.radius, 2, row.at);
  // No frame runs after the sound, so the ears must report it within the call itself.
  EXPECT_EQ(heard, row.heard ? 1 : 0);
}

// The farm's mute box spans x -16..-12, y -0.5..2.5, z -14..-10; hearing is 10 m.
INSTANTIATE_TEST_SUITE_P(Table, Hearing,
                         ::testing::Values(
                             HearingRow{"a step near", true, {0, 0, 10}, {0, 0, 5}, 0, false, true, true},
                             HearingRow{"a crouched step near", true, {0, 0, 10}, {0, 0, 5}, 0, true, true, false},
                             HearingRow{"a step far", true, {0, 0, 10}, {0, 0, -1}, 0, false, true, false},
                             HearingRow{"a step in the mute box", true, {-14, 0, -7}, {-14, 0, -12}, 0, false, true,
                                        false},
                             HearingRow{"a step unseeable", true, {0, 0, 10}, {0, 0, 5}, 0, false, false, false},
                             HearingRow{"a noise within its radius", false, {0, 0, 10}, {0, 0, 5}, 6, false, true,
                                        true},
                             HearingRow{"a noise beyond its radius", false, {0, 0, 10}, {0, 0, 5}, 4, false, true,
                                        false},
                             HearingRow{"a noise in the mute box", false, {-14, 0, -7}, {-14, 0, -12}, 100, false,
                                        true, false},
                             HearingRow{"a noise heard inside the mute box", false, {-14, 0, -12}, {-14, 0, -7}, 6,
                                        false, true, true},
                             HearingRow{"a noise unseeable", false, {0, 0, 10}, {0, 0, 5}, 6, false, false, true}),
                         [](const ::testing::TestParamInfo<HearingRow>& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores: "a step
                           // near" becomes "a_step_near". The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game
