#pragma once
// NavMeshGeometry: the least triangle mesh a bake needs, as a content asset
// ({"type": "NavMeshGeometry", "fields": {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}}).
// Front faces wind clockwise seen from outside. Kept apart from rendering
// meshes so that either can change; a shared mesh type can replace it.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/asset.h"

namespace engine {

class NavMeshGeometry final : public Asset {
public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle

  template <class V>
  void Fields(V& v) {
    v("vertices", vertices);
    v("triangles", triangles);
  }

  // The first problem of the data, or empty when it is sound.
  std::string Problem() const;
  void OnLoaded() override;
};

}  // namespace engine
