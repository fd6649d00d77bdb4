// The point search: the triangle test, the two geometric searches, and the
// orders of GetInterest over way points made in the test on the farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/get_interest.h"
#include "game/antagonist/navigation.h"
#include "game/antagonist/player_abduction.h"
#include "game/antagonist/way_point.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

using engine::Vector3;

TEST(PointInTriangle, InsideOutsideAndBothWindings) {
  const Vector3 a{0, 0, 0}, b{4, 5, 0}, c{0, -3, 4};  // heights are ignored
  struct Case {
    Vector3 p;
    bool inside;
  };
  for (Case k : {Case{{1, 0, 1}, true}, Case{{3, 9, 0.5f}, true}, Case{{5, 0, 0}, false}, Case{{-1, 0, 1}, false},
                 Case{{2, 0, 3}, false}, Case{{0.2f, 0, 3.5f}, true}}) {
    EXPECT_EQ(Navigation::PointInTriangle(k.p, a, b, c), k.inside) << k.p.x << " " << k.p.z;
    EXPECT_EQ(Navigation::PointInTriangle(k.p, a, c, b), k.inside) << k.p.x << " " << k.p.z;
  }
}

class Search : public FarmAntagonist {
protected:
  // A way point at `position` with one patrol spot on it.
  WayPoint& Point(const std::string& name, const Vector3& position) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetPosition(position);
    engine::GameObject& spot = engine_->GetWorld().CreateGameObject("Spot", nullptr, &go.transform());
    (void)spot;
    auto& point = go.AddComponent<WayPoint>();
    ReadFields(point, {{"_points", {{{"$ref", name + "/Spot"}}}}});
    point.Construct(SceneService<AntagonistStats>(), SceneService<AgentAnimator>());
    points.push_back(&point);
    return point;
  }
  GetInterest& Make() {
    if (interest) interest->Dispose();
    interest = std::make_unique<GetInterest>(Body(), PlayerService(), SceneService<AntagonistStats>(),
                                             SceneService<PlayerAbduction>(), &points, nullptr);
    return *interest;
  }
  void TearDown() override {
    if (interest) interest->Dispose();
    FarmAntagonist::TearDown();
  }
  // The way point a found point of interest belongs to.
  std::string Owner(IPointOfInterest* found) {
    for (WayPoint* p : points)
      for (IPointOfInterest* w : p->Weights())
        if (w == found) return p->gameObject().Name();
    return {};
  }
  std::vector<WayPoint*> points;
  std::unique_ptr<GetInterest> interest;
};

TEST_F(Search, TheSphereSkipsPointsNearTheReferenceAndKeepsThoseInItsRadius) {
  Navigation navigation;
  Point("Near", {1, 0, 0});
  Point("In", {5, 0, 0});
  Point("Edge", {0, 0, 8});
  Point("Out", {9, 0, 0});
  std::vector<WayPoint*> found;
  ASSERT_TRUE(navigation.TryGetPointsInSphere(points, {0, 0, 0}, {0, 0, 0}, 2.5f, 8, found));
  std::set<std::string> names;
  for (WayPoint* p : found) names.insert(p->gameObject().Name());
  EXPECT_EQ(names, (std::set<std::string>{"In", "Edge"}));
  EXPECT_FALSE(navigation.TryGetPointsInSphere(points, {30, 0, 30}, {0, 0, 0}, 2.5f, 8, found));
}

TEST_F(Search, TheTriangleOpensAlongTheDirectionWithinItsHeightBand) {
  Navigation navigation;
  Point("Ahead", {0, 0, 6});
  Point("Behind", {0, 0, -3});
  Point("Wide", {4, 0, 6});
  Point("Above", {0, 5, 6});
  std::vector<WayPoint*> found;
  ASSERT_TRUE(navigation.TryGetPointsFrustum(points, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 1, 10, found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().Name(), "Ahead");
}

TEST_F(Search, SearchingPrefersTheTriangleTowardThePlayerThenAroundThePlayer) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 0});
  Point("Toward", {0, 0, 4});
  Point("Behind", {0, 0, 15});
  SceneService<AntagonistStats>().SetAttentivenessType(AttentivenessType::Searching);
  GetInterest& search = Make();
  IPointOfInterest* found = nullptr;
  ASSERT_TRUE(search.TryGetPointOfInterest(found, 2.5f));
  EXPECT_EQ(Owner(found), "Toward");
  // With none in the triangle, those within half the sphere radius of the player.
  points.clear();
  Point("BesidePlayer", {-6, 0, -2});
  Point("Far", {15, 0, -15});
  GetInterest& again = Make();
  ASSERT_TRUE(again.TryGetPointOfInterest(found, 2.5f));
  EXPECT_EQ(Owner(found), "BesidePlayer");
}

TEST_F(Search, OtherwiseTheSphereAroundThePlayerThenTheNearestUsablePoint) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 0});
  Point("AtAntagonist", {0, 0, 11});  // within 2.5 m of the antagonist
  Point("Around", {3, 0, 3});
  GetInterest& search = Make();
  IPointOfInterest* found = nullptr;
  ASSERT_TRUE(search.TryGetPointOfInterest(found, 2.5f));
  EXPECT_EQ(Owner(found), "Around");
  // Every point outside the sphere: the nearest to the player, whatever its distance to the antagonist.
  PlacePlayer({-15, 0, -15});
  points.clear();
  Point("Nearer", {0, 0, 11});
  Point("Farther", {15, 0, 15});
  GetInterest& fallback = Make();
  ASSERT_TRUE(fallback.TryGetPointOfInterest(found, 2.5f));
  EXPECT_EQ(Owner(found), "Nearer");
}

TEST_F(Search, PointsCoolingDownAreSkippedAndAllCoolingFails) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 0});
  HoldStill();  // over the ten seconds it would catch the player
  Point("A", {3, 0, 3});
  Point("B", {-3, 0, 3});
  GetInterest& search = Make();
  IPointOfInterest* first = nullptr;
  ASSERT_TRUE(search.TryGetPointOfInterest(first, 2.5f));
  first->Interact(engine::CancellationToken{}).Forget();  // starts its cool-down
  IPointOfInterest* second = nullptr;
  ASSERT_TRUE(search.TryGetPointOfInterest(second, 2.5f));
  EXPECT_NE(Owner(second), Owner(first));
  second->Interact(engine::CancellationToken{}).Forget();
  IPointOfInterest* none = nullptr;
  EXPECT_FALSE(search.TryGetPointOfInterest(none, 2.5f));
  // On the scaled clock the cool-downs end after 10 s.
  engine_->RunFrames(60 * 10 + 2);
  EXPECT_TRUE(search.TryGetPointOfInterest(none, 2.5f));
}

TEST_F(Search, WithoutDefaultPointsThereIsNoSearch) {
  try {
    GetInterest broken(Body(), PlayerService(), SceneService<AntagonistStats>(), SceneService<PlayerAbduction>(),
                       nullptr, nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Patrol points cannot be null");
  }
}

// After an abduction the first zone becomes current, even when another was.
TEST_F(Search, AfterAnAbductionTheFirstZoneIsCurrent) {
  GetInterest& search = SceneService<GetInterest>();
  ASSERT_EQ(search.CurrentPoints().size(), 3u);
  int changes = 0;
  search.OnPointsChanged.Subscribe([&] { ++changes; });
  SceneService<PlayerAbduction>().OnAbductAnimationEnd().Raise();
  EXPECT_EQ(changes, 1);
  SceneService<PlayerAbduction>().OnAbductAnimationEnd().Raise();  // already current: nothing
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace game
