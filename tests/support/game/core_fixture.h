#pragma once
// An engine over a small content folder for the game core's tests: three build
// scenes (a menu and two game scenes, each one root object), the four
// difficulties, the three graphics levels, a mobile and a PC platform asset and
// the scenes asset. The menu is loaded and active.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_reader.h"
#include "tests/support/test_engine.h"

namespace game::core_test {

// Lives and extra lives per difficulty: Ghost 2/0 (the antagonist never sees),
// Low 3/1, Medium 2/1, Hard 1/0. Graphics: each level has the shader
// "Shaders/<level>"; flares from Medium up, light beams on High only.
std::unique_ptr<testing_support::TestEngine> MakeCoreEngine(const std::string& extraSceneObjects = "");

class CoreTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& Engine() { return **engine_; }
  template <class T>
  T& Asset(const std::string& key) {
    return Engine().Content().LoadAsset<T>(key);
  }
  // Fills a component's fields as content would; references name objects by
  // their path in the loaded scenes.
  template <class C>
  void ReadFields(C& component, const engine::Json& fields) {
    engine::ContentContext context{Engine().Content(), "test", component.gameObject().Path(), &scope_};
    engine::ContentReader reader(context, fields);
    component.Fields(reader);
    reader.CheckAllUsed();
  }

  // Fills a plain record's fields as content would.
  template <class R>
  void ReadRecord(R& record, const engine::Json& fields) {
    engine::ContentContext context{Engine().Content(), "test", "record", &scope_};
    engine::ContentReader reader(context, fields);
    record.Fields(reader);
    reader.CheckAllUsed();
  }

  std::unique_ptr<testing_support::TestEngine> engine_;
  engine::ScopedLogCapture log_;

private:
  struct WorldScope : engine::ContentScope {
    engine::GameObject* FindObject(std::string_view path) const override;
  } scope_;
};

}  // namespace game::core_test
