/*
 * Checks the order of component callbacks, deferred destruction and moves within the transform
 * hierarchy. Recorder writes each callback to g_calls, and the tests compare the whole list after
 * a Step, so a missing, extra or misplaced call fails alike. Its onUpdate hook lets a test change
 * the world in the middle of a frame. The Lifecycle fixture builds its scene directly in the
 * World, without content files, while the quit and Transform tests create their own engine. Many
 * tests step once and clear the list first, to get Awake, OnEnable and Start out of the way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Global because components outlive the statement that made them and even log while an engine is
// torn down. SetUp clears it; the quit test, which has no fixture, does so itself.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
  // The defaults let the engine create a Recorder without arguments, as
  // GetOrAddComponent<Recorder>() does.
  explicit Recorder(std::string t = "r", bool logFixed = false) : tag(std::move(t)), logFixed_(logFixed) {}
  std::string tag;
  bool throwInUpdate = false;
  // Runs inside Update. The tests capture locals by reference, which holds because the frames are
  // stepped while those locals are in scope.
  std::function<void()> onUpdate;

protected:
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override {
    // Logged before the hook and the throw, so the entry is there even when this Update fails.
    g_calls.push_back(tag + ".Update");
    // Calling an empty std::function would throw, and most Recorders have no hook.
    if (onUpdate) onUpdate();
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
  // Logged on request, since the number of fixed steps in a frame depends on its length and would
  // make the other lists vary.
  void FixedUpdate() override {
    if (logFixed_) g_calls.push_back(tag + ".FixedUpdate");
  }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }

private:
  bool logFixed_;
};

class Lifecycle : public ::testing::Test {
protected:
  void SetUp() override {
    g_calls.clear();
    scene_ = &engine_->GetWorld().CreateScene("Scenes/Test", -1);
    engine_->GetWorld().SetActiveScene(*scene_);
    // The scene is awake before anything is added to it, so a component added to an active object
    // gets Awake and OnEnable within AddComponent.
    engine_->GetWorld().AwakeScene(*scene_);
  }
  // Uses the tag as the object's name too. The object is handed out through out, for tests that
  // destroy, move or deactivate it.
  Recorder& Make(const std::string& tag, GameObject** out = nullptr, bool logFixed = false) {
    GameObject& go = engine_->GetWorld().CreateGameObject(tag, scene_);
    if (out) *out = &go;
    return go.AddComponent<Recorder>(tag, logFixed);
  }
  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceThenStartBeforeFirstFrameCalls) {
  Make("a", nullptr, true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();
  engine_->Step(0.02);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNoCallsUntilActivated) {
  GameObject* go = nullptr;
  Make("a", &go);
  go->SetActive(false);
  // OnDisable comes from SetActive itself, before any Step. Start is still owed, and is paid in
  // the frame after reactivation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  g_calls.clear();
  engine_->Step();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  engine_->Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentAwakesWhenParentActivates) {
  GameObject& parent = engine_->GetWorld().CreateGameObject("parent", scene_);
  parent.SetActive(false);
  // The child is active in itself but lies under an inactive parent, so adding a component calls
  // nothing yet; activating the parent later delivers Awake and OnEnable.
  GameObject& child = engine_->GetWorld().CreateGameObject("child", scene_, &parent.transform());
  child.AddComponent<Recorder>("child");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndStopsFrameCallsAtOnce) {
  GameObject* go = nullptr;
  Recorder& a = Make("a", &go);
  Recorder& b = Make("b");
  engine_->Step();
  g_calls.clear();
  Ref<Recorder> ref(a);
  // b updates after a, so a has had its Update when the destruction is requested.
  b.onUpdate = [&] { Destroy(*go); };
  engine_->Step();
  // a updated before b destroyed it; then no LateUpdate for a, and the
  // destruction callbacks at the end of the frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  // Going through the Ref throws once the target is gone. The plain reference a has no such check
  // and must not be used from here on.
  EXPECT_THROW(ref->tag, ObjectGoneException);
}

TEST_F(Lifecycle, AComponentDestroyedEarlierInTheFrameGetsNoMoreFrameCalls) {
  Recorder& a = Make("a");
  GameObject* bObject = nullptr;
  Make("b", &bObject);
  Recorder& c = Make("c");
  engine_->Step();
  g_calls.clear();
  a.onUpdate = [&] {
    // The object is destroyed before the component, yet c's callbacks come ahead of b's. OnDisable
    // runs for both before OnDestroy runs for either.
    Destroy(*bObject);
    Destroy(c);
  };
  engine_->Step();
  // Destroyed components go before destroyed objects.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "c.OnDisable", "b.OnDisable",
                                               "c.OnDestroy", "b.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAnObjectDestroysItsChildren) {
  GameObject& parent = engine_->GetWorld().CreateGameObject("parent", scene_);
  GameObject& child = engine_->GetWorld().CreateGameObject("child", scene_, &parent.transform());
  child.AddComponent<Recorder>("child");
  Ref<GameObject> childRef(child);
  g_calls.clear();
  // Names just the parent; the child's callbacks show that the whole subtree goes.
  Destroy(parent);
  engine_->Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_TRUE(scene_->RootObjects().empty());
}

// Moves a child out of its object's subtree when destroyed, as a pool that takes
// back what it lent does.
class Releaser : public Component {
public:
  Transform* child = nullptr;
  Transform* to = nullptr;  // null: to the scene's root

protected:
  void OnDestroy() override {
    // Changes the hierarchy while the destruction of that same hierarchy is under way, which is
    // the case the next tests are about.
    if (child) child->SetParent(to);
  }
};

TEST_F(Lifecycle, AChildMovedOutByItsParentsOnDestroySurvivesAndTheRestGoes) {
  World& world = engine_->GetWorld();
  GameObject& holder = world.CreateGameObject("holder", scene_);
  GameObject& pool = world.CreateGameObject("pool", scene_);
  GameObject* lent = nullptr;
  GameObject* kept = nullptr;
  Make("lent", &lent);
  Make("kept", &kept);
  // Builds holder with the children lent and kept; grandchild goes under lent below. Releaser will
  // move lent to pool, so lent and grandchild should live on and kept should not.
  lent->transform().SetParent(&holder.transform());
  kept->transform().SetParent(&holder.transform());
  GameObject& grandchild = world.CreateGameObject("grandchild", scene_, &lent->transform());
  grandchild.AddComponent<Recorder>("grandchild");
  auto& releaser = holder.AddComponent<Releaser>();
  releaser.child = &lent->transform();
  releaser.to = &pool.transform();
  engine_->Step();
  g_calls.clear();

  // Called between frames: none of the three gets an Update in the next Step, since destroying
  // stops frame calls at once.
  Destroy(holder);
  engine_->Step();
  EXPECT_EQ(scene_->Find("pool/lent"), lent);
  EXPECT_EQ(scene_->Find("pool/lent/grandchild"), &grandchild);
  // Being found under pool is not enough; the mark set by the destruction must be gone from the
  // moved object as well.
  EXPECT_TRUE(lent->IsAlive() && !lent->IsDestroying());
  EXPECT_EQ(scene_->Find("holder"), nullptr);
  // Everything was disabled first; the moved ones are enabled again and go on updating.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"lent.OnDisable", "grandchild.OnDisable", "kept.OnDisable",
                                               "kept.OnDestroy", "lent.OnEnable", "grandchild.OnEnable"}));
  g_calls.clear();
  // The survivors update without a second Start, because they were enabled again and not created
  // anew.
  engine_->Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"lent.Update", "grandchild.Update", "lent.LateUpdate",
                                               "grandchild.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectMovedUnderADestroyedOneByAnOnDestroyGoesWithIt) {
  World& world = engine_->GetWorld();
  GameObject& doomed = world.CreateGameObject("doomed", scene_);
  GameObject* stray = nullptr;
  Make("stray", &stray);
  auto& releaser = doomed.AddComponent<Releaser>();
  releaser.child = &stray->transform();
  // The reverse move: stray is a root of its own until doomed's OnDestroy pulls it in.
  releaser.to = &doomed.transform();
  Ref<GameObject> strayRef(*stray);
  engine_->Step();
  g_calls.clear();
  Destroy(doomed);
  engine_->Step();
  EXPECT_FALSE(strayRef);
  // stray gets its normal Update and LateUpdate, as nothing had marked it by then, and is
  // destroyed at the end of the same frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"stray.Update", "stray.LateUpdate", "stray.OnDisable", "stray.OnDestroy"}));
  EXPECT_TRUE(scene_->RootObjects().empty());
}

// An unloading scene takes everything of it along, also what an OnDestroy moved
// under another scene's object: nothing gone stays in a live hierarchy.
TEST_F(Lifecycle, AnUnloadFreesWhatAnOnDestroyMovedIntoAnotherScene) {
  World& world = engine_->GetWorld();
  Scene& level = world.CreateScene("Scenes/Level", -1);
  world.AwakeScene(level);
  GameObject& pool = world.CreateGameObject("pool", scene_);
  // Persistent, so that unloading level leaves the pool alone and just the moved decal is in
  // question.
  world.MakePersistent(pool);
  GameObject& host = world.CreateGameObject("host", &level);
  GameObject& decal = world.CreateGameObject("decal", &level, &host.transform());
  decal.AddComponent<Recorder>("decal");
  auto& releaser = host.AddComponent<Releaser>();
  releaser.child = &decal.transform();
  releaser.to = &pool.transform();
  Ref<GameObject> decalRef(decal);
  g_calls.clear();
  // TearDownScene runs the callbacks, among them the move to pool, and FreeScene then releases the
  // objects, so the order of the two matters.
  world.TearDownScene(level);
  world.FreeScene(level);
  EXPECT_FALSE(decalRef);
  // The pool must not keep the freed decal among its children, or a later walk over them would
  // reach a dead object.
  EXPECT_TRUE(pool.transform().Children().empty());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"decal.OnDisable", "decal.OnDestroy"}));
}

class QuitRecorder : public Component {
protected:
  void OnApplicationQuit() override { g_calls.push_back(gameObject().Name() + ".OnApplicationQuit"); }
  void OnDestroy() override { g_calls.push_back(gameObject().Name() + ".OnDestroy"); }
};

TEST(EngineQuit, EveryActiveComponentHearsTheQuitBeforeTeardownDestroysAnything) {
  g_calls.clear();
  {
    // The inner block ends the engine's life before the list is checked: its destructor sends the
    // quit and tears the world down.
    testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
      dir.Write("Scenes/A.json", R"({"objects": [{"name": "a", "components": [{"type": "QuitRecorder"}]}]})");
    });
    // The scene file names the component by text, so it has to be registered before the load.
    engine->Types().Component<QuitRecorder>();
    ASSERT_NE(engine->Scenes().LoadScene("Scenes/A"), nullptr);
    GameObject& persistent = engine->GetWorld().CreateGameObject("p");
    persistent.AddComponent<QuitRecorder>();
    engine->GetWorld().MakePersistent(persistent);
    engine->Step();
  }
  // Both quits stand before the first OnDestroy, so while handling the quit a component can still
  // reach objects in other scenes.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnApplicationQuit", "p.OnApplicationQuit", "a.OnDestroy",
                                               "p.OnDestroy"}));
}

// With checkParents an inactive ancestor's component is found rather than a
// second one added; without it only the object itself counts.
TEST_F(Lifecycle, GetOrAddComponentFindsOnTheObjectOrItsParentsElseAdds) {
  GameObject& root = engine_->GetWorld().CreateGameObject("root", scene_);
  GameObject& child = engine_->GetWorld().CreateGameObject("child", scene_, &root.transform());
  Recorder& onRoot = root.AddComponent<Recorder>("root");
  root.SetActive(false);
  // The search covers the child and its ancestors, inactive ones included, and returns the root's
  // component; the next line shows that nothing was added to the child.
  EXPECT_EQ(&child.GetOrAddComponent<Recorder>(true), &onRoot);
  EXPECT_EQ(child.GetComponent<Recorder>(), nullptr);

  // Without the argument the ancestors do not count, so the child gets a Recorder of its own.
  Recorder& added = child.GetOrAddComponent<Recorder>();
  EXPECT_NE(&added, &onRoot);
  EXPECT_EQ(child.GetComponent<Recorder>(), &added);
  EXPECT_EQ(&child.GetOrAddComponent<Recorder>(true), &added);  // its own comes first
  EXPECT_EQ(child.GetComponents<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheNextComponentRuns) {
  ScopedLogCapture log;
  Make("a").throwInUpdate = true;
  Make("b");
  engine_->Step();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in a.Update: boom"));
  // b was added after a and still updates, so the exception is caught per component and does not
  // end the frame.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Update"), g_calls.end());
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
  Recorder& a = Make("a");
  engine_->Step();
  GameObject* lateGo = nullptr;
  a.onUpdate = [&] {
    // The hook runs in each frame, so the null check keeps it from creating a second object in the
    // next one.
    if (!lateGo) {
      lateGo = &engine_->GetWorld().CreateGameObject("late", scene_);
      lateGo->AddComponent<Recorder>("late");
    }
  };
  g_calls.clear();
  engine_->Step();
  // Created during a.Update: it awakes at once but has no frame calls before its Start.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
  g_calls.clear();
  engine_->Step();
  // late.Start comes before even a.Update: outstanding Starts are worked off ahead of the frame's
  // updates.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentGetsStartWhenEnabledAgain) {
  Recorder& a = Make("a");
  // Disabled before the first frame, when Start is still outstanding. It is put off until the
  // component is enabled, not dropped, and Awake is not repeated.
  a.SetEnabled(false);
  engine_->Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  g_calls.clear();
  a.SetEnabled(true);
  engine_->Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Transform, WorldPoseFollowsParentChain) {
  testing_support::TestEngine engine;
  World& world = engine->GetWorld();
  Scene& scene = world.CreateScene("Scenes/Test", -1);
  GameObject& parent = world.CreateGameObject("p", &scene);
  GameObject& child = world.CreateGameObject("c", &scene, &parent.transform());
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetRotation(math::Euler(0, 90, 0));
  child.transform().SetLocalPosition({0, 0, 1});
  // The parent's quarter turn about y carries the local offset (0, 0, 1) to (1, 0, 0); adding the
  // parent's position (1, 0, 0) gives (2, 0, 0).
  Vector3 p = child.transform().Position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Detaching keeps the world pose, so the local position is recomputed: its x becomes 2, the
  // former world x. The child now counts as a second root.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().LocalPosition().x, 2, 1e-5);
  EXPECT_EQ(scene.RootObjects().size(), 2u);
  // A transform cannot be its own parent, which would make a cycle in the chain that world poses
  // follow.
  EXPECT_THROW(parent.transform().SetParent(&parent.transform()), std::invalid_argument);
}

// Reparenting under another scene's object and making a root persistent both
// carry the whole subtree along; the old scene keeps none of it as a root.
TEST(Transform, ASubtreeMovesIntoAnotherSceneWithAllItsDescendants) {
  testing_support::TestEngine engine;
  World& world = engine->GetWorld();
  Scene& from = world.CreateScene("Scenes/From", -1);
  Scene& to = world.CreateScene("Scenes/To", -1);
  GameObject& root = world.CreateGameObject("root", &from);
  GameObject& child = world.CreateGameObject("child", &from, &root.transform());
  GameObject& grandchild = world.CreateGameObject("grandchild", &from, &child.transform());
  GameObject& anchor = world.CreateGameObject("anchor", &to);

  // Only the root is reparented, but the scene of the two descendants must change with it.
  root.transform().SetParent(&anchor.transform());
  for (GameObject* go : {&root, &child, &grandchild}) EXPECT_EQ(&go->GetScene(), &to) << go->Name();
  EXPECT_TRUE(from.RootObjects().empty());
  EXPECT_EQ(to.Find("anchor/root/child/grandchild"), &grandchild);

  // Detached first, so that it is a root of the second scene when it is made persistent.
  // Afterwards that scene is left with anchor alone, hence the count of 1.
  root.transform().SetParent(nullptr);
  world.MakePersistent(root);
  for (GameObject* go : {&root, &child, &grandchild}) EXPECT_EQ(&go->GetScene(), &world.PersistentScene()) << go->Name();
  EXPECT_EQ(to.RootObjects().size(), 1u);
}

}  // namespace
}  // namespace engine
