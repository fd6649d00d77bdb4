#pragma once
// Mesh: triangle geometry shared by renderers and mesh colliders. Vertices and
// texture coordinates are per vertex; triangles are kept per sub-mesh (three
// vertex indices each). Triangles() joins the sub-meshes in order, so a
// triangle index t of the whole mesh names positions 3t..3t+2 of that list.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/asset.h"

namespace engine {

class Mesh : public Asset {
public:
  Mesh() = default;

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  // One texture coordinate per vertex, or none.
  const std::vector<Vector2>& UV() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // The triangle list of one sub-mesh; throws std::out_of_range for a bad index.
  const std::vector<int>& GetTriangles(int subMesh) const;
  void SetTriangles(std::vector<int> triangles, int subMesh = 0);
  // Every sub-mesh's triangles, joined in sub-mesh order.
  const std::vector<int>& Triangles() const { return triangles_; }

  // Whether scripts may read the geometry at run time (the surface lookup asks).
  bool IsReadable() const { return readable_; }
  void SetReadable(bool readable) { readable_ = readable; }

  // Grows on every change of the geometry; colliders rebuild their shapes from it.
  std::uint32_t Version() const { return version_; }

  template <class V>
  void Fields(V& v) {
    v("vertices", vertices_);
    v("uv", uv_);
    v("subMeshes", subMeshes_);
    v("isReadable", readable_);
  }
  // Rejects indices out of range, triangle lists that are no multiple of three
  // and texture coordinates that do not match the vertices.
  void OnLoaded() override;

private:
  void Changed();

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<std::vector<int>> subMeshes_;
  std::vector<int> triangles_;
  bool readable_ = true;
  std::uint32_t version_ = 0;
};

}  // namespace engine
