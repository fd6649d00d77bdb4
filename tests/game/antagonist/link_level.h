/*
 * Writes a small project as JSON text, loads it in a test engine and gives tests short ways to the
 * antagonist's parts. The string helpers nest: Link and Hook build on Object and Child, and
 * Objects joins their results into the one list that SetUp writes as a scene. Components refer to
 * each other by scene path, so a name changed in one helper must change in the references too. A
 * test then sends the antagonist off with Walk, waits with Until and reads state through Part and
 * Of. TearDown turns each error line in the log into a failure.
 */
#pragma once
// A tiny navigation level with the three kinds of link, and an antagonist made of
// the parts that cross them (agent, movement, linking, the shipped animator and
// its driver, the climbing IK, the body). The ground floor "Low" (top y 0, x 0..10,
// z 0..10) meets, across a gap at x 10..12:
// - the block "High" (top y 3, z 0..6): a ladder link up at z 1, with three hooks
//   of durations 1, 3 and 5 whose hips stand at y 0.5, 1.5 and 2.5, and a jump
//   link down at z 4.5;
// - the floor "Far" (top y 0, z 8..10): a walk link across at z 9.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_climbing_ik.h"
#include "game/antagonist/agent_linking.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/climbing_link.h"
#include "game/composition/register_game_types.h"
#include "tests/support/test_engine.h"

namespace game::link_testing {

// Floats print in their shortest exact form, so {9.4f, 0, 1} becomes [9.4, 0, 1], which is valid
// JSON.
inline std::string Vec(const engine::Vector3& v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }
// Doubled braces are fmt's escape for a literal one: Ref("Ladder") gives {"$ref": "Ladder"}.
inline std::string Ref(const std::string& path) { return fmt::format(R"({{"$ref": "{}"}})", path); }

// An object; `more` adds members (parent, rotation, active).
inline std::string Object(const std::string& name, const engine::Vector3& position, const std::string& components = "",
                          const std::string& more = "") {
  // `more` is pasted straight after the position and so has to begin with its own comma, as the
  // text from Child does. An empty `components` gives an empty array. Nothing is escaped, so names
  // and paths must be free of quotes and backslashes.
  return fmt::format(R"({{"name": "{}", "position": {}{}, "components": [{}]}})", name, Vec(position), more,
                     components);
}
// The position is in the parent's space, and `parent` is a full scene path, for example
// Ladder/Hook0 for a hip.
inline std::string Child(const std::string& name, const std::string& parent, const engine::Vector3& local,
                         const std::string& components = "") {
  return Object(name, local, components, fmt::format(R"(, "parent": "{}")", parent));
}
inline std::string Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
  return Object(name, center, fmt::format(R"({{"type": "NavMeshSource", "fields": {{"size": {}}}}})", Vec(size)));
}
// A one-way link object with its Start and End children (world positions given) and its link component.
inline std::vector<std::string> Link(const std::string& name, const engine::Vector3& start, const engine::Vector3& end,
                                     const std::string& component) {
  // The link object stands halfway between its ends, and the children take the differences. For
  // the ladder that is (11, 1.5, 1), with Start at (-1.6, -1.5, 0) and End at (1.6, 1.5, 0). Since
  // the link has no rotation, the children land on the given world positions.
  const engine::Vector3 at = (start + end) * 0.5f;
  return {Object(name, at,
                 fmt::format(R"({{"type": "OffMeshLink", "fields": {{"startTransform": {}, "endTransform": {},
                                 "radius": 0.5}}}}, {})",
                             Ref(name + "/Start"), Ref(name + "/End"), component)),
          Child("Start", name, start - at), Child("End", name, end - at)};
}

class LinkLevel : public ::testing::Test {
public:
  static constexpr float kDt = 1.0f / 60;
  // Each end lies 0.6 inside its floor's edge, 9.4 against 10 and 12.6 against 12, and not on the
  // edge itself. Tests compare the antagonist's final place with these points, so moving a floor
  // means moving them too.
  inline static const engine::Vector3 kLadderStart{9.4f, 0, 1}, kLadderEnd{12.6f, 3, 1};
  inline static const engine::Vector3 kJumpStart{12.6f, 3, 4.5f}, kJumpEnd{9.4f, 0, 4.5f};
  inline static const engine::Vector3 kWalkStart{9.4f, 0, 9}, kWalkEnd{12.6f, 0, 9};
  // Both the scene's hooks and the heights the tests expect come from here, which keeps the two in
  // step.
  static float HipY(int hook) { return 0.5f + static_cast<float>(hook); }

protected:
  void SetUp() override {
    engine_ = std::make_unique<testing_support::TestEngine>(
        [&](const testing_support::TempDir& dir) {
          dir.Write("Scenes/A.json", "{\"objects\": [\n" + Objects() + "\n]}");
          dir.Write("Scenes/B.json", R"({"objects": []})");
          // The shipped controller is copied in from the source tree, so the crossings run against
          // its real states and parameters and a change to that asset can change these tests.
          std::ifstream animator(std::string(GRIMFIELD_SOURCE_DIR) + "/content/assets/Characters/Antagonist/Animator.json");
          std::stringstream text;
          text << animator.rdbuf();
          dir.Write("assets/Characters/Antagonist/Animator.json", text.str());
        },
        ProjectJson());
    // Registration has to come before LoadScene, because the scene names its components by type.
    engine::RegisterEngineTypes(Get().Types());
    RegisterGameTypes(Get().Types());
    scene_ = Get().Scenes().LoadScene("Scenes/A");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null scene.
    ASSERT_NE(scene_, nullptr) << Get().FatalError();
    antagonist_ = &Find("Antagonist");  // found by path only while it is a root
    Get().RunFrames(2);
  }
  void TearDown() override {
    // Only errors count. Warnings pass, which the break tests with no mesh at the link's end
    // depend on, since they expect one.
    for (const engine::LogLine& line : log_->Lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << line.text;
  }

  static std::string ProjectJson() {
    std::string project = testing_support::DefaultProjectJson();
    // The text goes in before the last closing brace of the default project. It starts with a
    // comma, so the default has to hold at least one member already.
    project.insert(project.rfind('}'), R"(, "navigationAreas": ["Walkable", "Not Walkable", "Jump"])");
    return project;
  }

  // Returns six objects in one string, the hook and its five limb points, already joined by
  // commas. Objects can therefore treat the result as a single entry.
  static std::string Hook(int index, float duration) {
    const std::string name = fmt::format("Hook{}", index);
    const std::string path = "Ladder/" + name;
    const float y = HipY(index);
    std::string hook = Child(name, "Ladder", {0, 0, 0},
                             fmt::format(R"({{"type": "HookPoint", "fields": {{"_hip": {}, "_leftHand": {},
                                           "_rightHand": {}, "_leftFoot": {}, "_rightFoot": {}, "_duration": {}}}}})",
                                         Ref(path + "/Hip"), Ref(path + "/LeftHand"), Ref(path + "/RightHand"),
                                         Ref(path + "/LeftFoot"), Ref(path + "/RightFoot"), duration));
    // Ladder-local positions (the ladder stands at x 10.5, z 1): the hip 0.3 m before the rungs.
    hook += ",\n" + Child("Hip", path, {-0.3f, y, 0});
    // The offsets differ from limb to limb, so each goal has a target of its own. Hook 0, with its
    // hip at 0.5, gets hands at 1.3 and 1.4 and feet at -0.1 and 0.
    hook += ",\n" + Child("LeftHand", path, {0, y + 0.8f, -0.25f});
    hook += ",\n" + Child("RightHand", path, {0, y + 0.9f, 0.25f});
    hook += ",\n" + Child("LeftFoot", path, {0, y - 0.6f, -0.2f});
    hook += ",\n" + Child("RightFoot", path, {0, y - 0.5f, 0.2f});
    return hook;
  }

  static std::string Objects() {
    // A top is the center plus half the height: -0.1 + 0.1 = 0 for the floors and 1.5 + 1.5 = 3
    // for the block. High and Far both span x 12..20, which leaves the gap from 10 to 12.
    std::vector<std::string> objects = {Box("Low", {5, -0.1f, 5}, {10, 0.2f, 10}), Box("High", {16, 1.5f, 3}, {8, 3, 6}),
                                        Box("Far", {16, -0.1f, 9}, {8, 0.2f, 2})};
    objects.push_back(Object("Ladder", {10.5f, 0, 1}));
    for (int i = 0; i < 3; ++i) objects.push_back(Hook(i, static_cast<float>(2 * i + 1)));
    // The hooks are listed from the bottom up, the order of the climb. At _linkSpeed 1 the steps
    // take one second in all, so one frame is 1/60 of the progress.
    for (const std::string& o :
         Link("LadderLink", kLadderStart, kLadderEnd,
              fmt::format(R"({{"type": "ClimbingLink", "fields": {{"_hooks": [{}, {}, {}], "_ladder": {},
                             "_startPoint": {}, "_endPoint": {}, "_linkSpeed": 1, "_transitionToStart": 0.2}}}})",
                          Ref("Ladder/Hook0"), Ref("Ladder/Hook1"), Ref("Ladder/Hook2"), Ref("Ladder"),
                          Ref("LadderLink/Start"), Ref("LadderLink/End"))))
      objects.push_back(o);
    for (const std::string& o :
         Link("JumpLink", kJumpStart, kJumpEnd,
              fmt::format(R"({{"type": "JumpingOffLink", "fields": {{"_startPoint": {}, "_endPoint": {}, "_speed": 1,
                             "_setPoseDuration": 0.2}}}})",
                          Ref("JumpLink/Start"), Ref("JumpLink/End"))))
      objects.push_back(o);
    for (const std::string& o : Link("WalkLink", kWalkStart, kWalkEnd,
                                     fmt::format(R"({{"type": "DefaultLink", "fields": {{"_startPoint": {},
                                                    "_endPoint": {}, "_setPoseDuration": 0.2}}}})",
                                                 Ref("WalkLink/Start"), Ref("WalkLink/End"))))
      objects.push_back(o);
    const std::string self = Ref("Antagonist");
    const std::string settings = R"({"HandsDuration": 0.2, "FootsDuration": 0.3, "TransformDuration": 0.1})";
    // All the parts sit on one object, so argument {0}, a reference to that object, fills every
    // component field, and {1} gives the start and the end of a climb the same durations.
    objects.push_back(Object(
        "Antagonist", {5, 0, 1},
        fmt::format(R"({{"type": "NavMeshAgent", "fields": {{"speed": 2, "angularSpeed": 720, "stoppingDistance": 0.1,
                         "areaMask": ["Walkable"]}}}},
                       {{"type": "AgentMovement", "fields": {{"_updateDelay": 200}}}},
                       {{"type": "AgentLinking", "fields": {{"_climbingIK": {0}, "_animator": {0}, "_movement": {0},
                         "_agent": {0}, "_climbingStartSettings": {1}, "_climbingEndSettings": {1},
                         "_antagonistBody": {0}}}}},
                       {{"type": "Animator", "fields": {{"_controller": {{"$asset": "Characters/Antagonist/Animator"}}}}}},
                       {{"type": "AgentAnimator", "fields": {{"_animator": {0}, "_agent": {0}, "_body": {0},
                         "_catchIndexes": {{"Catch": 0, "Hit": 1, "Chock": 2, "Sit": 3, "Barrel": 4}},
                         "_interactionIndexes": {{"LookAround": 0, "CrouchLook": 1, "LookAroundFast": 2,
                         "LookOutLeft": 3, "LookOutRight": 4}}}}}},
                       {{"type": "AgentClimbingIK", "fields": {{"_animator": {0}}}}},
                       {{"type": "AntagonistBody", "fields": {{"_movement": {0}, "_linking": {0}}}}})",
                    self, settings)));
    std::string list;
    // The separator goes before every entry but the first, because JSON allows no trailing comma.
    for (const std::string& o : objects) list += (list.empty() ? "" : ",\n") + o;
    return list;
  }

public:
  engine::Engine& Get() { return engine_->Get(); }
  // Throws on an unknown path, so a test stops with that path in its message. Paths start at a
  // root: during a climb the antagonist hangs under the ladder and "Antagonist" no longer finds
  // it.
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* go = scene_->Find(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }
  template <class T>
  T& Of(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  // Goes through the pointer kept since loading and not through a path, so it also works while the
  // antagonist is a child of the ladder.
  template <class T>
  T& Part() {
    T* c = antagonist_->GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on the antagonist");
    return *c;
  }
  engine::Transform& Antagonist() { return antagonist_->transform(); }
  engine::NavMeshAgent& Agent() { return Part<engine::NavMeshAgent>(); }
  AgentMovement& Movement() { return Part<AgentMovement>(); }
  AgentLinking& Linking() { return Part<AgentLinking>(); }
  AntagonistBody& Body() { return Part<AntagonistBody>(); }
  AgentAnimator& Driver() { return Part<AgentAnimator>(); }
  engine::Animator& Animator() { return Part<engine::Animator>(); }
  AgentClimbingIK& IK() { return Part<AgentClimbingIK>(); }
  ClimbingLink& Ladder() { return Of<ClimbingLink>("LadderLink"); }
  // The animator's flags double as markers of how far a crossing has come, such as Climb,
  // ClimbPeak, JumpingOff and Landing.
  bool Parameter(const char* name) { return Animator().GetBool(name); }

  // The antagonist at `at`, walking to `to`.
  void Walk(const engine::Vector3& at, const engine::Vector3& to) {
    // The warp comes first so that the walk starts from `at`, wherever an earlier crossing left
    // the antagonist.
    Agent().Warp(at);
    Movement().MoveTo(to);
  }
  // Frames until `done` holds (false when it did not within `frames`).
  template <class F>
  bool Until(F done, int frames = 600) {
    // The default of 600 frames is ten seconds at 60 a second.
    return Get().RunUntil(done, frames);
  }
  // The antagonist gives the agent back at `at`: agent on and on the mesh, following
  // the object again, the object a root, and it stays there a second later.
  void ExpectGivenBackAt(const engine::Vector3& at) {
    EXPECT_TRUE(Agent().Enabled());
    EXPECT_TRUE(Agent().IsOnNavMesh());
    EXPECT_TRUE(Agent().UpdatesPosition());
    EXPECT_EQ(Antagonist().Parent(), nullptr);
    EXPECT_LE(engine::math::Distance(Antagonist().Position(), at), 0.3f);
    // A traversal still running, or the old destination still being followed, would carry the
    // antagonist away within this second.
    Get().RunFrames(60);
    EXPECT_LE(engine::math::Distance(Antagonist().Position(), at), 0.3f);
    EXPECT_FALSE(Movement().Linking());
  }

protected:
  std::unique_ptr<testing_support::TestEngine> engine_;
  // The scene and the antagonist belong to the engine, so both pointers are good only as long as
  // engine_ is.
  engine::Scene* scene_ = nullptr;
  engine::GameObject* antagonist_ = nullptr;
  // Constructed with the fixture, before SetUp makes the engine, so lines logged while loading are
  // captured too.
  engine::ScopedLogCapture log_;
};

}  // namespace game::link_testing
