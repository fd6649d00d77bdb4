/*
 * Reads and replaces the layer weights of a square grid kept in one flat array, and brings a
 * loaded array to the size its resolution and layer count call for. Block reads go cell by cell
 * through the single-weight lookup, so they share its rule that anything outside the grid is 0.
 */
#include "engine/render/terrain.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
std::size_t CellCount(int resolution, int layers) {
  if (resolution <= 0 || layers <= 0) return 0;
  return static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution) * static_cast<std::size_t>(layers);
}
}  // namespace

float TerrainData::GetAlphamap(int z, int x, int layer) const {
  int layers = AlphamapLayers();
  if (z < 0 || x < 0 || layer < 0 || z >= alphamapResolution || x >= alphamapResolution || layer >= layers) return 0;
  // With resolution 2 and 3 layers, z = 1, x = 0, layer 2 gives (1 * 2 + 0) * 3 + 2 = 8.
  std::size_t index = (static_cast<std::size_t>(z) * static_cast<std::size_t>(alphamapResolution) +
                       static_cast<std::size_t>(x)) *
                          static_cast<std::size_t>(layers) +
                      static_cast<std::size_t>(layer);
  // The array can be shorter than the resolution implies, since SetAlphamaps stores what it is
  // given without comparing sizes.
  return index < alphamaps.size() ? alphamaps[index] : 0.0f;
}

AlphamapGrid TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
  AlphamapGrid grid;
  grid.height = height > 0 ? height : 0;
  grid.width = width > 0 ? width : 0;
  grid.layers = AlphamapLayers();
  grid.weights.reserve(static_cast<std::size_t>(grid.height) * static_cast<std::size_t>(grid.width) *
                       static_cast<std::size_t>(grid.layers));
  // The parameter y is the first row along z, so it goes in as the lookup's first argument.
  for (int z = 0; z < grid.height; ++z)
    for (int c = 0; c < grid.width; ++c)
      for (int k = 0; k < grid.layers; ++k) grid.weights.push_back(GetAlphamap(y + z, x + c, k));
  return grid;
}

void TerrainData::SetAlphamaps(int resolution, std::vector<float> weights) {
  alphamapResolution = resolution;
  alphamaps = std::move(weights);
}

Vector3 Terrain::GetPosition() const { return transform().Position(); }

void Terrain::Awake() {
  TerrainData& d = terrainData_;
  std::size_t expected = CellCount(d.alphamapResolution, d.AlphamapLayers());
  if (d.alphamaps.size() == expected) return;
  Log::Error("Terrain {0}: the alphamaps hold {1} weights, not {2} ({3} x {3} cells of {4} layers)", gameObject().Path(),
             d.alphamaps.size(), expected, d.alphamapResolution, d.AlphamapLayers());
  // Weights keep their flat positions. With resolution 2 and 3 layers, 10 weights grow to 12, and
  // the zeros become layers 1 and 2 of cell (1, 1).
  d.alphamaps.resize(expected, 0.0f);
}

}  // namespace engine
