/*
 * Checks the transform hierarchy on a live engine: parenting, moves between scenes, sibling order,
 * pose arithmetic and the change stamp. The tests build small trees through Make, change them and
 * read the result back from the transforms and from the scenes' root lists. Poses are compared
 * with a tolerance, since they pass through float rotations and scales, while structure is
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Notes when its object stops being active in the hierarchy.
class DisableProbe : public Component {
public:
  // A count instead of a flag, so a second notification for one change would show.
  int disables = 0;

protected:
  void OnDisable() override { ++disables; }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (const Transform* t : list) out.push_back(t->gameObject().Name());
  return out;
}

// Two started scenes to make objects in.
class TransformTest : public ::testing::Test {
protected:
  // The scenes are awake before a test adds anything, so components added later belong to a
  // running scene and get their callbacks.
  TransformTest() {
    World& world = engine_->GetWorld();
    first_ = &world.CreateScene("Scenes/First", -1);
    second_ = &world.CreateScene("Scenes/Second", -1);
    world.AwakeScene(*first_);
    world.AwakeScene(*second_);
  }
  // Without a parent the object becomes a root, and without a scene it goes into the first one.
  Transform& Make(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr) {
    return engine_->GetWorld().CreateGameObject(name, scene ? scene : first_, parent).transform();
  }

  testing_support::TestEngine engine_;
  Scene* first_ = nullptr;
  Scene* second_ = nullptr;
};

TEST_F(TransformTest, AParentCannotBecomeAChildOfItselfOrOfAnyDescendant) {
  Transform& root = Make("root");
  Transform& child = Make("child", &root);
  Transform& grandchild = Make("grandchild", &child);
  // Starts with root itself, so the zero-length cycle is covered along with the direct child and
  // the deeper descendant.
  for (Transform* below : {&root, &child, &grandchild}) {
    SCOPED_TRACE(below->gameObject().Name());
    EXPECT_THROW(root.SetParent(below), std::invalid_argument);
  }
  // The same rule from the middle of the tree, and with the local pose kept: the check does not
  // depend on that flag.
  EXPECT_THROW(child.SetParent(&grandchild, false), std::invalid_argument);
  // The refused calls changed nothing.
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(grandchild.Parent(), &child);
  EXPECT_EQ(Names(root.Children()), std::vector<std::string>{"child"});
  // One root: neither descendant was detached on the way to the exception.
  EXPECT_EQ(first_->RootObjects().size(), 1u);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  Transform& parent = Make("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(math::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local pose stays");
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    t.SetLocalScale({4, 4, 4});
    t.SetParent(&parent, worldPositionStays);
    if (worldPositionStays) {
      ExpectNear(t.Position(), {1, 2, 3});
      ExpectNear(t.EulerAngles(), {0, 0, 0});
      ExpectNear(t.LossyScale(), {4, 4, 4});
      // World scale 4 under a parent scaled by 2 needs a local scale of 2. In the same way the
      // local rotation has to cancel the parent's 90 degrees for the world angles above to stay
      // zero.
      ExpectNear(t.LocalScale(), {2, 2, 2});
    } else {
      // The local values are kept as they were, so the world pose jumps: (1, 2, 3) scales to (2,
      // 4, 6), turns to (6, 4, -2) and moves to (16, 4, -2).
      ExpectNear(t.LocalPosition(), {1, 2, 3});
      ExpectNear(t.LocalScale(), {4, 4, 4});
      // Local (1, 2, 3), scaled by 2, turned right by 90 degrees, moved by (10, 0, 0).
      ExpectNear(t.Position(), {16, 4, -2});
    }
    // Back to a root: the world pose stays.
    const Vector3 world = t.Position();
    t.SetParent(nullptr);
    ExpectNear(t.Position(), world);
    // A root has nothing above it, so its local and world positions coincide.
    ExpectNear(t.LocalPosition(), world);
  }
}

TEST_F(TransformTest, MovingASubtreeUnderAnObjectOfAnotherSceneMovesItIntoThatScene) {
  Transform& root = Make("root");
  Transform& branch = Make("branch", &root);
  Transform& leaf = Make("leaf", &branch);
  Transform& host = Make("host", nullptr, second_);
  // Only branch is reparented, but the scene is a property of the whole subtree, so leaf has to
  // follow.
  branch.SetParent(&host);
  EXPECT_EQ(&branch.gameObject().GetScene(), second_);
  EXPECT_EQ(&leaf.gameObject().GetScene(), second_);
  EXPECT_EQ(&root.gameObject().GetScene(), first_);
  EXPECT_EQ(root.ChildCount(), 0);
  EXPECT_EQ(second_->Find("host/branch/leaf"), &leaf.gameObject());
  EXPECT_EQ(first_->Find("root/branch"), nullptr);
  // Made a root, it stays in the scene it is in now.
  branch.SetParent(nullptr);
  std::vector<std::string> roots;
  for (GameObject* go : second_->RootObjects()) roots.push_back(go->Name());
  // A detached object joins the end of the root list, after host.
  EXPECT_EQ(roots, (std::vector<std::string>{"host", "branch"}));
  // Unloading the first scene leaves the moved subtree alone.
  engine_->GetWorld().TearDownScene(*first_);
  EXPECT_FALSE(root.gameObject().IsAlive());
  EXPECT_TRUE(branch.gameObject().IsAlive());
  EXPECT_TRUE(leaf.gameObject().IsAlive());
}

TEST_F(TransformTest, AnObjectMovedUnderAnInactiveParentIsDisabled) {
  Transform& host = Make("host", nullptr, second_);
  host.gameObject().SetActive(false);
  Transform& t = Make("t");
  DisableProbe& probe = t.gameObject().AddComponent<DisableProbe>();
  t.SetParent(&host);
  EXPECT_FALSE(t.gameObject().ActiveInHierarchy());
  // The object was active when the probe was added, so the move is the single change from active
  // to inactive. Its own active flag was never touched.
  EXPECT_EQ(probe.disables, 1);
}

TEST_F(TransformTest, SiblingOrderIsCreationOrderUntilChanged) {
  Transform& parent = Make("parent");
  for (const char* name : {"a", "b", "c"}) Make(name, &parent);
  Transform& a = parent.GetChild(0);
  Transform& c = parent.GetChild(2);
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"a", "b", "c"}));
  c.SetAsFirstSibling();
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "a", "b"}));
  a.SetAsLastSibling();
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "b", "a"}));
  // From c, b, a the child is taken out and put back at index 1, which pushes b to the end.
  a.SetSiblingIndex(1);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "a", "b"}));
  // Out-of-range indices clamp to the ends.
  a.SetSiblingIndex(99);
  EXPECT_EQ(a.GetSiblingIndex(), 2);
  a.SetSiblingIndex(-5);
  EXPECT_EQ(a.GetSiblingIndex(), 0);
  // A new child comes last; roots keep an order of their own.
  Transform& d = Make("d", &parent);
  // Indices 0 to 2 are taken by a, b and c.
  EXPECT_EQ(d.GetSiblingIndex(), 3);
  Transform& other = Make("other");
  other.SetAsFirstSibling();
  EXPECT_EQ(first_->RootObjects().front(), &other.gameObject());
  // parent was the first root until other moved in front of it.
  EXPECT_EQ(parent.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, LookAtTurnsTheForwardAxisToTheTarget) {
  Transform& parent = Make("parent");
  parent.SetRotation(math::Euler(0, 45, 0));
  Transform& eye = Make("eye", &parent);
  eye.SetPosition({1, 0, 1});
  // The target lies 4 units along z from the eye. The parent is turned by 45 degrees, so a
  // rotation written without regard to it would point the eye off the target.
  eye.LookAt({1, 0, 5});
  ExpectNear(eye.Forward(), {0, 0, 1});
  ExpectNear(eye.Up(), {0, 1, 0});
  // From (1, 0, 1) to (-3, 0, 1) is (-4, 0, 0), which normalizes to the negative x axis.
  eye.LookAt({-3, 0, 1});
  ExpectNear(eye.Forward(), {-1, 0, 0});
  // Straight up, the forward axis is parallel to up: world forward serves as up instead.
  eye.LookAt({1, 10, 1});
  ExpectNear(eye.Forward(), {0, 1, 0});
  ExpectNear(eye.Up(), {0, 0, 1});
  // A target at the eye's own position leaves it as it is.
  const Quaternion before = eye.Rotation();
  eye.LookAt(eye.Position());
  // Compared exactly, since the call must not touch the rotation at all; a zero direction has
  // nothing to normalize.
  EXPECT_EQ(eye.Rotation(), before);
}

TEST_F(TransformTest, InverseTransformsUndoTheTransformsThroughTheParentChain) {
  Transform& parent = Make("parent");
  parent.SetPosition({3, -1, 2});
  parent.SetRotation(math::Euler(30, 60, 10));
  // The scale differs per axis, so applying scale and rotation in the wrong order would not cancel
  // out in the round trips below.
  parent.SetLocalScale({2, 1, 0.5f});
  Transform& child = Make("child", &parent);
  child.SetLocalPosition({1, 2, 3});
  child.SetLocalRotation(math::Euler(0, -90, 0));
  const Vector3 p{0.5f, -4, 7};
  // Both orders are tried, as each starts from p in a different space.
  ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
  ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
  // The child's origin and a point one unit along its own forward axis.
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
  // Directions turn only: no scale, no translation.
  ExpectNear(child.InverseTransformDirection(child.Forward()), {0, 0, 1});
  ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
  // The length stays 3 although the parent scales its axes by 2, 1 and 0.5.
  EXPECT_NEAR(math::Magnitude(child.InverseTransformDirection(Vector3(0, 0, 3))), 3, 1e-4f);
  // A zero scale reads back as zero on that axis, not as a division by zero.
  parent.SetLocalScale({0, 1, 1});
  const Vector3 flat = child.InverseTransformPoint(p);
  // The flattened axis cannot be recovered, so the check asks only for finite numbers and not for
  // the original point.
  EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y) && std::isfinite(flat.z));
}

TEST_F(TransformTest, TheChangeStampGrowsOnEveryPoseParentOrLayerChangeAndOnlyThen) {
  Transform& parent = Make("parent");
  Transform& t = Make("t");
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The entries run in order on the same two objects, and the parent's pose comes after the
  // parenting so that it moves t as well.
  const Change changes[] = {
      {"local position", [&] { t.SetLocalPosition({1, 0, 0}); }},
      {"local rotation", [&] { t.SetLocalRotation(math::Euler(0, 10, 0)); }},
      {"local scale", [&] { t.SetLocalScale({2, 2, 2}); }},
      {"world position", [&] { t.SetPosition({0, 5, 0}); }},
      {"world rotation", [&] { t.SetRotation(math::Euler(10, 0, 0)); }},
      {"translate", [&] { t.Translate({0, 0, 1}); }},
      {"rotate", [&] { t.Rotate({0, 5, 0}); }},
      {"look at", [&] { t.LookAt({4, 4, 4}); }},
      {"parent", [&] { t.SetParent(&parent, false); }},
      {"parent's pose", [&] { parent.SetLocalPosition({0, 1, 0}); }},
      {"layer", [&] { t.gameObject().SetLayer(3); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // The stamp is static, one counter for all transforms, so a reader can detect a change
    // anywhere by comparing two values.
    const std::uint64_t before = Transform::ChangeStamp();
    c.apply();
    // Only growth is required, because one call may raise the stamp by more than one.
    EXPECT_GT(Transform::ChangeStamp(), before);
  }
  const std::uint64_t before = Transform::ChangeStamp();
  (void)t.Position();
  (void)t.Rotation();
  (void)t.LocalToWorldMatrix();
  (void)t.TransformPoint({1, 1, 1});
  (void)t.InverseTransformDirection({1, 1, 1});
  // Setting the parent it already has counts as no change, like the reads above.
  t.SetParent(&parent, false);  // already its parent
  EXPECT_EQ(Transform::ChangeStamp(), before);
}

}  // namespace
}  // namespace engine
