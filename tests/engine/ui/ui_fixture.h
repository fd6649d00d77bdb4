#pragma once
// A scene of UI objects for widget, localisation and input tests: the engine
// types are registered, the project lists the game's input actions, and Load
// starts "Scenes/A" with the given objects (a JSON list, without brackets).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/modules/register_engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace ui_testing {

inline const char* kActions =
    R"(["MovementForward", "MovementSide", "LookHorizontal", "LookVertical", "Crouch", "Back", "Interaction", "Drop",
        "Pause", "Action", "Hints"])";

// A root canvas (1920 x 1080 at scale 1) with a raycaster, named "Canvas".
inline const char* kCanvas =
    R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "RectTransform"}]})";

inline std::string Project(const std::string& extra = "") {
  return std::string(R"({"scenes": ["Scenes/A", "Scenes/B"], "inputActions": )") + kActions + extra + "}";
}

class UiTest : public ::testing::Test {
public:
  // `files` may add content (tables, assets, a second scene); `extraProject`
  // adds members to project.json (", \"localization\": {...}").
  engine::Scene* Load(const std::string& objects, const std::string& extraProject = "",
                      const std::function<void(const testing_support::TempDir&)>& files = {},
                      const std::function<void(engine::TypeRegistry&)>& types = {}) {
    engine_.reset();  // one engine at a time: each installs itself as the current one
    engine_ = std::make_unique<testing_support::TestEngine>(
        [&](const testing_support::TempDir& dir) {
          dir.Write("Scenes/A.json", "{\"objects\": [" + objects + "]}");
          dir.Write("Scenes/B.json", R"({"objects": [{"name": "InB"}]})");
          if (files) files(dir);
        },
        Project(extraProject));
    engine::RegisterEngineTypes(Engine().Types());
    if (types) types(Engine().Types());
    return Engine().Scenes().LoadScene("Scenes/A");
  }

  engine::Engine& Engine() { return engine_->Get(); }

  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* go = engine::World::Get().FindObject(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }

  template <class T>
  T& Get(const std::string& path) {
    T* t = Find(path).GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + path);
    return *t;
  }

  std::unique_ptr<testing_support::TestEngine> engine_;
};

}  // namespace ui_testing
