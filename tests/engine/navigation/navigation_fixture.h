#pragma once
// Small navigation levels written as content files: boxes marked for the bake,
// agents, links and obstacles, loaded as build scene "Scenes/A".
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/navigation_world.h"
#include "engine/navigation/register_navigation_types.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine::navigation_testing {

inline std::string Vec(const Vector3& v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }

// An object with a position, optional parent, rotation and components (JSON entries).
inline std::string Entry(const std::string& name, const Vector3& position, const std::string& components,
                          const std::string& more = "") {
  return fmt::format(R"({{"name": "{}", "position": {}{}, "components": [{}]}})", name, Vec(position), more, components);
}

// A static box of the given size centred at `center`, marked for the bake.
inline std::string Box(const std::string& name, const Vector3& center, const Vector3& size,
                       const std::string& extraFields = "") {
  return Entry(name, center,
                fmt::format(R"({{"type": "NavMeshSource", "fields": {{"size": {}{}}}}})", Vec(size), extraFields));
}

// A floor slab whose top is at y = 0 over [x0, x1] x [z0, z1].
inline std::string Floor(const std::string& name, float x0, float z0, float x1, float z1) {
  return Box(name, {(x0 + x1) / 2, -0.1f, (z0 + z1) / 2}, {x1 - x0, 0.2f, z1 - z0});
}

inline std::string Agent(const std::string& name, const Vector3& position, const std::string& fields = "{}") {
  return Entry(name, position, fmt::format(R"({{"type": "NavMeshAgent", "fields": {}}})", fields));
}

// Two floors split by a gap at x 10..12 (on a tile border), joined by a one-way link.
inline std::vector<std::string> LinkLevel(bool linkActive) {
  return {Floor("West", 0, 0, 10, 4), Floor("East", 12, 0, 20, 4),
          Entry("LinkStart", {9.4f, 0, 2}, ""), Entry("LinkEnd", {12.6f, 0, 2}, ""),
          Entry("Ladder", {11, 0, 2},
                 R"({"type": "OffMeshLink", "fields": {"startTransform": {"$ref": "LinkStart"},
                                                       "endTransform": {"$ref": "LinkEnd"}}})",
                 linkActive ? "" : R"(, "active": false)")};
}

// A wall along z = 5 over a 10 m floor with a doorway at x 4..6; the door is
// hinged at x = 4 and its leaf (an obstacle) reaches 2 m along local +x.
inline std::vector<std::string> DoorLevel(float doorYaw, bool leafObstacle) {
  return {Floor("Floor", 0, 0, 10, 10), Box("WallLeft", {2, 1.5f, 5}, {4, 3, 0.2f}),
          Box("WallRight", {8, 1.5f, 5}, {4, 3, 0.2f}),
          Entry("Door", {4, 0, 5}, "", fmt::format(R"(, "rotation": [0, {}, 0])", doorYaw)),
          Entry("Leaf", {1, 1, 0}, leafObstacle ? R"({"type": "NavMeshObstacle", "fields": {"size": [2, 2, 0.1]}})" : "",
                 R"(, "parent": "Door")")};
}

class NavigationTest : public ::testing::Test {
protected:
  void Load(const std::vector<std::string>& objects,
            const std::string& project = testing_support::DefaultProjectJson(),
            const std::function<void(const testing_support::TempDir&)>& more = {}) {
    std::string list;
    for (const std::string& o : objects) list += (list.empty() ? "" : ",\n") + o;
    engine_ = std::make_unique<testing_support::TestEngine>(
        [&](const testing_support::TempDir& dir) {
          dir.Write("Scenes/A.json", "{\"objects\": [\n" + list + "\n]}");
          dir.Write("Scenes/B.json", R"({"objects": []})");
          if (more) more(dir);
        },
        project);
    RegisterRenderTypes(Get().Types());
    RegisterNavigationTypes(Get().Types());
    scene_ = Get().Scenes().LoadScene("Scenes/A");
    ASSERT_NE(scene_, nullptr) << Get().FatalError();
  }

  Engine& Get() { return engine_->Get(); }
  GameObject& Find(const std::string& path) {
    GameObject* go = scene_->Find(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }
  template <class T>
  T& ComponentOf(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  const TiledNavMesh& Mesh() { return NavigationWorld::Get().Mesh(); }

  std::unique_ptr<testing_support::TestEngine> engine_;
  Scene* scene_ = nullptr;
};

// Near within a tolerance, printed as vectors on failure.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
  if (math::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Vec(actual) << " is not within " << tolerance << " of " << Vec(expected);
}

}  // namespace engine::navigation_testing
