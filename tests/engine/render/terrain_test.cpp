#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/register_render_types.h"
#include "engine/render/terrain.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// A 2 x 2 grid of two layers, written [z][x][layer]: cell (z, x) weighs layer 0 by (z * 2 + x) / 4.
const char* kTerrainScene = R"({"objects": [
  {"name": "Field", "position": [10, 0, 20], "components": [{"type": "Terrain", "fields": {"terrainData": {
    "size": [40, 5, 40], "alphamapResolution": 2, "terrainLayers": ["Grass", "Mud"],
    "alphamaps": [0, 1, 0.25, 0.75, 0.5, 0.5, 0.75, 0.25]}}}]},
  {"name": "Short", "components": [{"type": "Terrain", "fields": {"terrainData": {
    "alphamapResolution": 2, "terrainLayers": ["Grass"], "alphamaps": [1, 1]}}}]}
]})";

TEST(TerrainContent, StoredStateLoadsAndReadsAsZThenXThenLayer) {
  ScopedLogCapture log;
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", kTerrainScene);
    dir.Write("Scenes/B.json", R"({"objects": []})");
  });
  RegisterRenderTypes(engine->Types());
  Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);

  const Terrain& field = *scene->Find("Field")->GetComponent<Terrain>();
  EXPECT_EQ(field.GetPosition(), (Vector3{10, 0, 20}));
  const TerrainData& data = field.GetTerrainData();
  EXPECT_EQ(data.size, (Vector3{40, 5, 40}));
  EXPECT_EQ(data.AlphamapLayers(), 2);
  EXPECT_FLOAT_EQ(data.GetAlphamap(0, 1, 0), 0.25f);  // row z 0, column x 1
  EXPECT_FLOAT_EQ(data.GetAlphamap(1, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(data.GetAlphamap(2, 0, 0), 0);  // outside the grid

  AlphamapGrid all = data.GetAlphamaps(0, 0, 2, 2);
  EXPECT_EQ(all.height, 2);
  EXPECT_EQ(all.width, 2);
  EXPECT_EQ(all.layers, 2);
  EXPECT_FLOAT_EQ(all.At(1, 1, 0), 0.75f);
  AlphamapGrid corner = data.GetAlphamaps(1, 1, 2, 1);  // from column 1, row 1; the second column is outside
  EXPECT_FLOAT_EQ(corner.At(0, 0, 1), 0.25f);
  EXPECT_FLOAT_EQ(corner.At(0, 1, 0), 0);

  // Two weights for a grid of four cells: one error, padded with zeros.
  const TerrainData& shortData = scene->Find("Short")->GetComponent<Terrain>()->GetTerrainData();
  EXPECT_EQ(shortData.alphamaps.size(), 4u);
  EXPECT_FLOAT_EQ(shortData.GetAlphamap(1, 1, 0), 0);
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Terrain Short: the alphamaps hold 2 weights, not 4"));
}

}  // namespace
}  // namespace engine
