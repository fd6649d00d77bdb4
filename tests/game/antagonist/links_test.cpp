// The antagonist's crossings of off-mesh links on a tiny level: the ladder's
// steps and timing, a stopped climb, a break at each wait of each crossing, the
// jump held in the air, the traversals' disposal, the grab and the link tool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/antagonist/agent_grab.h"
#include "game/antagonist/climbing.h"
#include "game/antagonist/default_move.h"
#include "game/antagonist/jumping_off.h"
#include "game/antagonist/jumping_off_link.h"
#include "game/antagonist/link_dev_tools.h"
#include "game/base/utils/extension_utilities.h"
#include "tests/game/antagonist/link_level.h"
#include "tests/support/set_field.h"

namespace game::link_testing {
namespace {

using engine::AvatarIKGoal;
using engine::Vector3;
namespace math = engine::math;

// The members are public so that the lambdas in the tables below can call them through a Links&.
class Links : public LinkLevel {
public:
  // A hook made in code: a hip at `hipY` and no limbs.
  engine::Ref<HookPoint> MakeHook(float duration, float hipY) {
    // The durations and the hip are what MakeSegments is tested on here, so the limb references
    // stay unset. The hook stands at the origin, and the hip's height is set in world space.
    engine::GameObject& go = Get().GetWorld().CreateGameObject("CodeHook");
    engine::GameObject& hip = Get().GetWorld().CreateGameObject("CodeHip", nullptr, &go.transform());
    hip.transform().SetPosition({0, hipY, 0});
    auto& hook = go.AddComponent<HookPoint>();
    testing_support::SetField(hook, "_duration", duration);
    testing_support::SetField(hook, "_hip", engine::Ref<engine::Transform>(hip.transform()));
    return hook;
  }
  float Y() { return Antagonist().Position().y; }
  // In each of the three walks the start and the destination share their link's z, and the
  // destination lies beyond the gap, so the route leads over that one link.
  void ClimbTheLadder() { Walk({5, 0, 1}, {16, 3, 1}); }
  void JumpDown() { Walk({16, 3, 4.5f}, {3, 0, 4.5f}); }
  void WalkAcross() { Walk({5, 0, 9}, {16, 0, 9}); }
};

// The height on the test ladder at a progress: hips at 0.5, 1.5 and 2.5, steps of 0.25 and 0.75.
float LadderY(float progress) {
  // Progress 0.125 is half of the first step and gives 0.5 + 0.5 = 1; progress 0.625 is half of
  // the second and gives 1.5 + 0.5 = 2.
  return progress < 0.25f ? 0.5f + progress / 0.25f : 1.5f + (progress - 0.25f) / 0.75f;
}

TEST_F(Links, TheStepsShareTheClimbByEveryHookButTheLast) {
  const std::vector<PathSegment>& steps = Ladder().Segments();
  ASSERT_EQ(steps.size(), 2u);
  // A step's share is the duration of the hook it leaves over the sum without the last hook: 1 /
  // (1 + 3) = 0.25 and 3 / 4 = 0.75. The last hook's 5 plays no part.
  EXPECT_FLOAT_EQ(steps[0].Length, 0.25f);
  EXPECT_FLOAT_EQ(steps[1].Length, 0.75f);
  // World positions of the hips: the ladder's x of 10.5 less the 0.3 they stand before it.
  EXPECT_EQ(steps[0].StartPosition, (Vector3{10.2f, HipY(0), 1}));
  EXPECT_EQ(steps[0].TargetPosition, (Vector3{10.2f, HipY(1), 1}));
  EXPECT_EQ(steps[1].TargetPosition, (Vector3{10.2f, HipY(2), 1}));

  struct Case {
    std::vector<float> durations;
    std::vector<float> lengths;  // none: the ladder has no steps
  };
  // A zero duration gives a step of length 0 as long as another counted one is positive. One hook
  // alone has nothing to climb to, and {0, 0, 3} counts 0 + 0, a sum that cannot be shared out, so
  // both yield no steps.
  for (const Case& c : {Case{{2, 2}, {1}}, Case{{1, 3, 5}, {0.25f, 0.75f}}, Case{{0, 4, 9}, {0, 1}}, Case{{5}, {}},
                        Case{{0, 0, 3}, {}}}) {
    std::vector<engine::Ref<HookPoint>> hooks;
    for (float d : c.durations) hooks.push_back(MakeHook(d, static_cast<float>(hooks.size())));
    const std::vector<PathSegment> segments = ClimbingLink::MakeSegments(hooks);
    ASSERT_EQ(segments.size(), c.lengths.size()) << c.durations.size() << " hooks";
    for (std::size_t i = 0; i < segments.size(); ++i) EXPECT_FLOAT_EQ(segments[i].Length, c.lengths[i]);
  }

  // Twelve steps of a twelfth add up to a little less than 1 in floats: a progress
  // beyond that sum (but below 1) is in the last step, near its end.
  std::vector<engine::Ref<HookPoint>> hooks;
  for (int i = 0; i < 13; ++i) hooks.push_back(MakeHook(1, static_cast<float>(i)));
  const std::vector<PathSegment> twelve = ClimbingLink::MakeSegments(hooks);
  float sum = 0;
  for (const PathSegment& s : twelve) sum += s.Length;
  // The largest float below 1. The assertion after it makes sure that the rounded sum really falls
  // short of it; otherwise the lookup would not reach the case meant here.
  const float progress = std::nextafter(1.0f, 0.0f);
  ASSERT_LT(sum, progress);
  int index = -1;
  float time = -1;
  ExtensionUtilities::GetIndexAndTime(twelve, progress, index, time);
  // Thirteen hooks make twelve steps, so 11 is the last index. The lookup has to settle there with
  // a time near 1 and not run past the end or leave the -1 values in place.
  EXPECT_EQ(index, 11);
  EXPECT_NEAR(time, 1, 1e-4f);
}

TEST_F(Links, AClimbGoesFromHookToHookInOneSecondAtSpeedOne) {
  ClimbTheLadder();
  ASSERT_TRUE(Until([&] { return Movement().Linking(); }));
  EXPECT_EQ(Linking().LinkType(), LinkType::Climbing);
  // During the crossing the agent is off and the body hangs under the ladder, so the traversal
  // alone moves it.
  EXPECT_FALSE(Agent().Enabled());
  EXPECT_TRUE(IK().Enabled);
  EXPECT_EQ(Antagonist().Parent(), &Find("Ladder").transform());
  ASSERT_TRUE(Until([&] { return Parameter("Climb"); }));
  EXPECT_TRUE(Animator().ApplyRootMotion());
  // Heights at the end of each frame until the climb reaches the top.
  std::vector<float> heights;
  // The limit of 300 frames, five seconds, ends the loop if the peak does not come; the assertion
  // after it then reports that.
  while (!Parameter("ClimbPeak") && heights.size() < 300) {
    Get().RunFrames(1);
    heights.push_back(Y());
  }
  ASSERT_TRUE(Parameter("ClimbPeak"));
  // The steps begin on hook 0's hip; the first frame above it has a progress of one frame.
  std::size_t first = 0;
  while (first < heights.size() && std::abs(heights[first] - HipY(0)) > 1e-4f) ++first;
  // `first` skips the approach, whose heights need not follow the steps. From there the scan
  // passes the frames that rest on hook 0's hip and stops at the first one above it.
  std::size_t moving = first;
  while (moving < heights.size() && heights[moving] <= HipY(0) + 1e-4f) ++moving;
  ASSERT_LT(moving, heights.size());
  const std::size_t start = moving - 1;  // the frame of progress 0
  // Each frame adds 1/60. Fifteen frames after `start` the progress is 0.25 and the body is at
  // hook 1's 1.5; after 45 it is 0.75, at 1.5 + 0.5 / 0.75, about 2.17.
  for (std::size_t i = start; i < heights.size(); ++i)
    EXPECT_NEAR(heights[i], LadderY(static_cast<float>(i - start) * kDt), 2e-3f) << "frame " << i - start;
  // The last frame of the steps is the one whose progress, one frame on, reaches 1.
  EXPECT_NEAR(static_cast<float>(heights.size() - start) * kDt, 1.0f, kDt * 1.01f);
  // Over the top and on to the destination, the agent taking over at the link's end.
  ASSERT_TRUE(Until([&] { return !Movement().Linking(); }));
  // What the climb switched on is off again, and the agent steers as before.
  EXPECT_FALSE(IK().Enabled);
  EXPECT_FALSE(Animator().ApplyRootMotion());
  EXPECT_EQ(Animator().UpdateMode(), engine::AnimatorUpdateMode::Normal);
  EXPECT_TRUE(Agent().Enabled());
  EXPECT_TRUE(Agent().UpdatesRotation());
  EXPECT_EQ(Antagonist().Parent(), nullptr);
  // The 0.3 leaves room for the agent's stopping distance of 0.1.
  EXPECT_TRUE(Until([&] { return math::Distance(Antagonist().Position(), {16, 3, 1}) < 0.3f; }));
}

TEST_F(Links, AStoppedClimbHoldsItsProgressWhileTheLimbsStayOnTheRungs) {
  ClimbTheLadder();
  // Above 1.8 the body is on the second step, between hook 1 at 1.5 and hook 2 at 2.5, which is
  // why those two hooks are compared below.
  ASSERT_TRUE(Until([&] { return Parameter("Climb") && Y() > 1.8f; }));
  Linking().Stop();
  EXPECT_EQ(Ladder().LinkSpeed(), 0);
  Get().RunFrames(1);  // the frame's step was already counted
  const float held = Y();
  Get().RunFrames(60);
  // Compared exactly: at speed 0 a frame adds nothing to the progress, so not even rounding may
  // move the body.
  EXPECT_EQ(Y(), held);
  const IKSnapshot from = Find("Ladder/Hook1").GetComponent<HookPoint>()->GetSnapshot();
  const IKSnapshot to = Find("Ladder/Hook2").GetComponent<HookPoint>()->GetSnapshot();
  for (AvatarIKGoal goal : engine::EnumValues<AvatarIKGoal>()) {
    const AvatarIKState& state = IK().State(goal);
    EXPECT_FLOAT_EQ(state.Weight, 1) << engine::EnumName(goal);
    // The animator's own goals are checked as well as the IK's state, since the limbs would slip
    // if the state were held but no longer passed on.
    EXPECT_EQ(Animator().GetIKPositionWeight(goal), 1) << engine::EnumName(goal);
    EXPECT_EQ(Animator().GetIKRotationWeight(goal), 1) << engine::EnumName(goal);
    EXPECT_EQ(Animator().GetIKPosition(goal), state.Position) << engine::EnumName(goal);
    // Between the two hooks' targets, as far along as the body.
    const Vector3 a = from.GetPosition(goal).Position(), b = to.GetPosition(goal).Position();
    // The hips are 1 apart, so the height above hook 1 is itself the fraction of the step: held at
    // 1.8, each limb is 0.3 of the way to its next target.
    EXPECT_NEAR(math::Distance(state.Position, a + (b - a) * (held - HipY(1))), 0, 1e-3f) << engine::EnumName(goal);
  }
  Ladder().Resume();
  Get().RunFrames(2);
  EXPECT_GT(Y(), held);
  // A stopped climb broken and begun again goes at the ladder's own speed.
  Linking().Stop();
  // Broken while its speed is still 0, so the next climb has to set the speed again by itself.
  Linking().Break();
  ASSERT_TRUE(Until([&] { return !Movement().Linking(); }));
  // The break left the antagonist at the top end of the link; the warp in here brings it back to
  // the ground for a second climb.
  ClimbTheLadder();
  ASSERT_TRUE(Until([&] { return Movement().Linking(); }));
  EXPECT_EQ(Ladder().LinkSpeed(), 1);
}

// One place to interrupt a crossing. `start` sends the antagonist off, `moment` is polled until it
// first holds, and `end` is where the agent must be afterwards.
struct BreakRow {
  const char* name;
  std::function<void(Links&)> start;
  std::function<bool(Links&)> moment;  // the crossing waits there
  Vector3 end;
};

// The parameter is an index into Rows(), so a new row becomes a case of both tests below without
// further changes.
class LinkBreaks : public Links, public ::testing::WithParamInterface<int> {
public:
  static const std::vector<BreakRow>& Rows() {
    // Built on the first call, so the table is ready whenever gtest asks for its size or a row's
    // name. Several moments need more than one condition: walking off the top, for example, is
    // told from the plain walk by Move, no parent and a crossing still under way.
    static const std::vector<BreakRow> rows = {
        {"ladder, to its foot", [](Links& t) { t.ClimbTheLadder(); }, [](Links& t) { return t.Movement().Linking(); },
         kLadderEnd},
        {"ladder, waiting for the hands", [](Links& t) { t.ClimbTheLadder(); },
         [](Links& t) { return t.Parameter("Climb"); }, kLadderEnd},
        {"ladder, on the steps", [](Links& t) { t.ClimbTheLadder(); }, [](Links& t) { return t.Y() > 1.2f; },
         kLadderEnd},
        {"ladder, over the top", [](Links& t) { t.ClimbTheLadder(); },
         [](Links& t) { return t.Parameter("ClimbPeak"); }, kLadderEnd},
        {"ladder, walking off the top", [](Links& t) { t.ClimbTheLadder(); },
         [](Links& t) { return t.Parameter("Move") && t.Antagonist().Parent() == nullptr && t.Movement().Linking(); },
         kLadderEnd},
        {"jump, to its start", [](Links& t) { t.JumpDown(); }, [](Links& t) { return t.Movement().Linking(); },
         kJumpEnd},
        {"jump, falling", [](Links& t) { t.JumpDown(); },
         [](Links& t) { return t.Parameter("JumpingOff") && t.Y() < 2.5f; }, kJumpEnd},
        {"jump, landing", [](Links& t) { t.JumpDown(); }, [](Links& t) { return t.Parameter("Landing"); }, kJumpEnd},
        {"walk, across", [](Links& t) { t.WalkAcross(); },
         [](Links& t) { return t.Movement().Linking() && t.Antagonist().Position().x > 10.5f; }, kWalkEnd},
    };
    return rows;
  }

protected:
  // TestBody is pure virtual in gtest. The empty body makes this class concrete, and each TEST_P
  // overrides it.
  void TestBody() override {}
};

TEST_P(LinkBreaks, GiveTheAgentBackAtTheLinksEnd) {
  const BreakRow& row = Rows().at(static_cast<std::size_t>(GetParam()));
  row.start(*this);
  ASSERT_TRUE(Until([&] { return row.moment(*this); })) << row.name;
  Linking().Break();
  // No frame runs between Break and these checks, so the IK, the root motion and the update mode
  // have to be restored within the call itself.
  EXPECT_FALSE(IK().Enabled);
  EXPECT_FALSE(Animator().ApplyRootMotion());
  EXPECT_EQ(Animator().UpdateMode(), engine::AnimatorUpdateMode::Normal);
  // The end is the goal even when the crossing had hardly begun: a ladder broken on the way to its
  // foot still puts the antagonist on top, at y 3.
  ExpectGivenBackAt(row.end);
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "Cant move agent"));
}

TEST_P(LinkBreaks, WithNoMeshAtTheEndLeaveTheAntagonistWhereTheAgentIs) {
  const BreakRow& row = Rows().at(static_cast<std::size_t>(GetParam()));
  row.start(*this);
  ASSERT_TRUE(Until([&] { return row.moment(*this); })) << row.name;
  // The floors lie within x 0..20 and z 0..10, so (40, 0, 40) is far from any mesh. The ends move
  // only once the moment has come, so Break has to meet the new position. Moving all three spares
  // each row from naming its link.
  for (const char* end : {"LadderLink/End", "JumpLink/End", "WalkLink/End"}) Find(end).transform().SetPosition({40, 0, 40});
  Linking().Break();
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Cant move agent"));
  EXPECT_TRUE(Agent().Enabled());
  // The antagonist must leave the ladder even though it could not be put at the end.
  EXPECT_EQ(Antagonist().Parent(), nullptr);
  Get().RunFrames(1);
  // Taken after one frame, in which the body may still settle on the agent; from then on it has to
  // keep still.
  const Vector3 at = Antagonist().Position();
  Get().RunFrames(60);
  EXPECT_LE(math::Distance(Antagonist().Position(), at), 1e-3f);
}

// Range leaves out its upper bound, so the indexes run from 0 to the last row.
INSTANTIATE_TEST_SUITE_P(EachWait, LinkBreaks, ::testing::Range(0, static_cast<int>(LinkBreaks::Rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = LinkBreaks::Rows().at(static_cast<std::size_t>(info.param)).name;
                           // gtest accepts no spaces or punctuation in a test name, so "ladder, to
                           // its foot" becomes ladder__to_its_foot. Names must still differ from
                           // each other after this. The cast is needed because isalnum is
                           // undefined for negative values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(Links, AJumpAndAWalkEndAtTheLinksEndAndGoOn) {
  struct Case {
    std::function<void(Links&)> start;
    LinkType type;
    Vector3 end, destination;
  };
  for (const Case& c : {Case{[](Links& t) { t.JumpDown(); }, LinkType::Jumping, kJumpEnd, {3, 0, 4.5f}},
                        Case{[](Links& t) { t.WalkAcross(); }, LinkType::Default, kWalkEnd, {16, 0, 9}}}) {
    // Both cases share one engine and one log; without this the first crossing's
    // CompleteOffMeshLink line would satisfy the check for the second.
    log_->Clear();
    c.start(*this);
    ASSERT_TRUE(Until([&] { return Movement().Linking(); }));
    EXPECT_EQ(Linking().LinkType(), c.type);
    EXPECT_FALSE(Agent().Enabled());
    ASSERT_TRUE(Until([&] { return !Movement().Linking(); }));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CompleteOffMeshLink"));
    EXPECT_TRUE(Agent().Enabled());
    EXPECT_TRUE(Agent().UpdatesPosition());
    EXPECT_FALSE(Animator().ApplyRootMotion());
    // On from the link's end to where it was going.
    Movement().MoveTo(c.destination);
    EXPECT_TRUE(Until([&] { return math::Distance(Antagonist().Position(), c.destination) < 0.3f; }));
  }
}

TEST_F(Links, AJumpWithItsTimeScaleAtZeroHoldsInTheAir) {
  JumpDown();
  // The fall goes from y 3 to 0, so below 2 the body is well into it and has not landed.
  ASSERT_TRUE(Until([&] { return Parameter("JumpingOff") && Y() < 2.0f; }));
  Linking().Stop();
  // As with the climb, one frame passes before the position is taken, for a step that was already
  // counted.
  Get().RunFrames(1);
  const Vector3 held = Antagonist().Position();
  ASSERT_GT(held.y, 0.2f);
  Get().RunFrames(60);
  EXPECT_EQ(Antagonist().Position(), held);
  EXPECT_FALSE(Parameter("Landing"));
  Of<JumpingOffLink>("JumpLink").Resume();
  ASSERT_TRUE(Until([&] { return Parameter("Landing"); }));
  // Compared exactly: the fall has to finish on the end point itself and not merely near it, even
  // after the pause.
  EXPECT_EQ(Antagonist().Position(), kJumpEnd);
  ASSERT_TRUE(Until([&] { return !Movement().Linking(); }));
}

TEST_F(Links, ATraversalIsDisposedOnce) {
  const Climbing::TransitionDuration settings;
  // The three traversals are made directly on the fixture's parts, with no crossing under way.
  Climbing climbing(Agent(), IK(), Driver(), settings, settings, Body());
  JumpingOff jumping(Body(), Agent(), Driver());
  DefaultMove move(Body(), Agent());
  struct Case {
    std::function<void()> dispose;
    const char* text;
  };
  for (const Case& c : {Case{[&] { climbing.Dispose(); }, "Climbing is already disposed"},
                        Case{[&] { jumping.Dispose(); }, "Jumping is already disposed"},
                        Case{[&] { move.Dispose(); }, "Link is already disposed"}}) {
    // The first call must go through quietly; only the repeat throws, with a text of the
    // traversal's own.
    c.dispose();
    try {
      c.dispose();
      ADD_FAILURE() << c.text;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  // Used after disposal, the climb does not throw at the call but returns a task that is already
  // faulted. Calling the awaiter's await_resume by hand rethrows that fault without a coroutine.
  engine::Task<> climb = climbing.UpdatePosition({}, {}, [] { return 1.0f; });
  ASSERT_TRUE(climb.IsFaulted());
  try {
    climb.operator co_await().await_resume();  // the finished task's fault
    ADD_FAILURE() << "Climbing is disposed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Climbing is disposed");
  }
  // Nothing is given back once disposed.
  climbing.Break();
  // A Break that still acted would switch the agent on again, as the break tests above show.
  EXPECT_FALSE(Agent().Enabled());
}

TEST_F(Links, TheGrabFollowsAttachesAndReturns) {
  engine::World& world = Get().GetWorld();
  engine::GameObject& holder = world.CreateGameObject("Holder");
  holder.transform().SetPosition({1, 1, 1});
  engine::GameObject& cap = world.CreateGameObject("Cap", nullptr, &holder.transform());
  // An offset and a turn of its own under the holder, so that the return can be told from a mere
  // change of parent.
  cap.transform().SetLocalPosition({0, 0.5f, 0});
  cap.transform().SetLocalRotation(math::Euler(0, 30, 0));
  engine::GameObject& target = world.CreateGameObject("Target");
  target.transform().SetPositionAndRotation({3, 1, 2}, math::Euler(0, 90, 0));
  engine::GameObject& hand = world.CreateGameObject("Hand", nullptr, &Antagonist());
  engine::GameObject& grabPoint = world.CreateGameObject("GrabPoint", nullptr, &Antagonist());
  auto& grab = Antagonist().gameObject().AddComponent<AgentGrab>();
  testing_support::SetField(grab, "_rightHand", engine::Ref<engine::Transform>(hand.transform()));
  testing_support::SetField(grab, "_grabPoint", engine::Ref<engine::Transform>(grabPoint.transform()));

  grab.Grab(cap.transform(), target.transform());
  // The grab point is moved during a frame and not by Grab itself, so a frame has to run before
  // each check.
  Get().RunFrames(1);
  EXPECT_EQ(grabPoint.transform().Position(), target.transform().Position());
  target.transform().SetPosition({4, 1, 2});  // followed every frame
  Get().RunFrames(1);
  EXPECT_EQ(grabPoint.transform().Position(), (Vector3{4, 1, 2}));
  EXPECT_NEAR(math::Angle(grabPoint.transform().Rotation(), target.transform().Rotation()), 0, 1e-3f);

  const Vector3 world0 = cap.transform().Position();
  grab.OnGrab();  // the catch animation's event: into the hand, where it stands
  EXPECT_EQ(cap.transform().Parent(), &hand.transform());
  EXPECT_LE(math::Distance(cap.transform().Position(), world0), 1e-5f);
  // Moving the hand shows that the cap really hangs on it: the same 1 up must appear in the cap's
  // world position.
  hand.transform().SetPosition(hand.transform().Position() + Vector3{0, 1, 0});
  EXPECT_LE(math::Distance(cap.transform().Position(), world0 + Vector3{0, 1, 0}), 1e-5f);

  grab.ReturnGrabbedObject();
  EXPECT_EQ(cap.transform().Parent(), &holder.transform());
  // The pose under the old parent comes back, not the place where the hand let go: with the holder
  // at (1, 1, 1) the cap is at (1, 1.5, 1) again.
  EXPECT_EQ(cap.transform().LocalPosition(), (Vector3{0, 0.5f, 0}));
  EXPECT_NEAR(math::Angle(cap.transform().LocalRotation(), math::Euler(0, 30, 0)), 0, 1e-3f);
  EXPECT_EQ(grab.CurrentGrabbing(), nullptr);
  const Vector3 resting = grabPoint.transform().Position();
  target.transform().SetPosition({5, 1, 2});
  Get().RunFrames(1);
  EXPECT_EQ(grabPoint.transform().Position(), resting);  // no longer followed
}

TEST_F(Links, TheLinkToolWalksUpOverTheLadderAndLooksAround) {
  engine::GameObject& up = Get().GetWorld().CreateGameObject("Up");
  up.transform().SetPosition({16, 3, 1});
  engine::GameObject& down = Get().GetWorld().CreateGameObject("Down");
  down.transform().SetPosition({3, 0, 1});
  engine::GameObject& tool = Get().GetWorld().CreateGameObject("Tool");
  // Inactive while its fields are filled, so the component first becomes active with all four
  // references in place.
  tool.SetActive(false);
  auto& linking = tool.AddComponent<TestLinking>();
  testing_support::SetField(linking, "_upPosition", engine::Ref<engine::Transform>(up.transform()));
  testing_support::SetField(linking, "_downPosition", engine::Ref<engine::Transform>(down.transform()));
  testing_support::SetField(linking, "_agent", engine::Ref<AgentMovement>(Movement()));
  testing_support::SetField(linking, "_animator", engine::Ref<AgentAnimator>(Driver()));
  tool.SetActive(true);
  linking.MoveUp();
  EXPECT_TRUE(Parameter("Move"));
  // Twice the usual limit, because the walk to the ladder, the climb and the walk on top all have
  // to fit in.
  ASSERT_TRUE(Until([&] { return Parameter("Idle"); }, 1200));
  // 0 is the index the scene gives LookAround in _interactionIndexes.
  EXPECT_EQ(Animator().GetInteger("IdlePose"), 0);
  EXPECT_LT(math::Distance(Antagonist().Position(), up.transform().Position()), 0.3f);
}

}  // namespace
}  // namespace game::link_testing
