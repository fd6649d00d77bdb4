#pragma once
// Terrain: stored state of a painted terrain. The terrain's corner is its
// object's position; its data gives the size, the layer list and the layer
// weights on a square alphamap grid of `alphamapResolution` cells a side. The
// grid is read as [z][x][layer]: row z runs along the terrain's Z, column x
// along its X. Nothing is drawn; its collider is whatever the object carries.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Layer weights of a block of alphamap cells: `height` rows (z) of `width`
// columns (x) of `layers` weights.
struct AlphamapGrid {
  int height = 0, width = 0, layers = 0;
  std::vector<float> weights;  // row-major [z][x][layer]

  float At(int z, int x, int layer) const {
    return weights[(static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(layers) +
                   static_cast<std::size_t>(layer)];
  }
};

struct TerrainData {
  Vector3 size{1, 1, 1};
  int alphamapResolution = 1;
  std::vector<std::string> terrainLayers;  // layer names, by layer index
  std::vector<float> alphamaps;            // [z][x][layer], resolution² × layers weights

  int AlphamapLayers() const { return static_cast<int>(terrainLayers.size()); }
  // Weight of `layer` at cell (z, x); 0 outside the grid.
  float GetAlphamap(int z, int x, int layer) const;
  // The weights of `height` rows from row `y` by `width` columns from column `x`;
  // cells outside the grid read 0.
  AlphamapGrid GetAlphamaps(int x, int y, int width, int height) const;
  // Replaces the whole grid (resolution² × layers weights, [z][x][layer]).
  void SetAlphamaps(int resolution, std::vector<float> weights);

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("alphamapResolution", alphamapResolution);
    v("terrainLayers", terrainLayers);
    v("alphamaps", alphamaps);
  }
};

class Terrain : public Component {
public:
  // The terrain's corner (its lowest x and z): the object's position.
  Vector3 GetPosition() const;
  TerrainData& GetTerrainData() { return terrainData_; }
  const TerrainData& GetTerrainData() const { return terrainData_; }

  template <class V>
  void Fields(V& v) {
    v("terrainData", terrainData_);
  }

protected:
  // A grid whose size does not match the resolution and the layers is a content
  // fault: logged, and the grid is cut or padded with zero weights.
  void Awake() override;

private:
  TerrainData terrainData_;
};

}  // namespace engine
