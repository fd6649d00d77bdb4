#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// The ids of the objects a small run makes, in an engine of its own.
std::vector<std::int32_t> IdsOfARun() {
  testing_support::TestEngine engine;
  World& world = engine->GetWorld();
  Scene& scene = world.CreateScene("Scenes/Test", -1);
  std::vector<std::int32_t> ids;
  for (const char* name : {"a", "b"}) {
    GameObject& go = world.CreateGameObject(name, &scene);
    ids.push_back(go.GetInstanceID());
    ids.push_back(go.transform().GetInstanceID());
  }
  return ids;
}

TEST(InstanceIds, AreCountedPerEngineSoThatRunsRepeat) {
  const std::vector<std::int32_t> first = IdsOfARun();
  EXPECT_EQ(IdsOfARun(), first);
  EXPECT_EQ(std::set<std::int32_t>(first.begin(), first.end()).size(), first.size());
}

}  // namespace
}  // namespace engine
