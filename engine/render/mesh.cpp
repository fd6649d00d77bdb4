/*
 * Keeps the joined triangle list and the version in step with the separate sub-mesh lists: loading
 * and each geometry setter end in Changed. Vertices must be set before the triangles that use
 * them, because SetTriangles checks indices against the current vertices.
 */
#include "engine/render/mesh.h"

#include <stdexcept>
#include <string>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 0) throw std::out_of_range("sub-mesh count must not be negative");
  subMeshes_.resize(static_cast<std::size_t>(count));
  Changed();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount())
    throw std::out_of_range("no sub-mesh " + std::to_string(subMesh) + " in mesh " + Name());
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  if (subMesh < 0) throw std::out_of_range("sub-mesh index must not be negative");
  if (triangles.size() % 3 != 0) throw std::invalid_argument("a triangle list holds three indices per triangle");
  for (int i : triangles)
    if (i < 0 || i >= static_cast<int>(vertices_.size()))
      throw std::out_of_range("triangle index " + std::to_string(i) + " is no vertex of mesh " + Name());
  // Growing waits until the checks have passed, so a rejected list leaves the mesh as it was.
  // Setting sub-mesh 3 of a one-sub-mesh mesh makes four, with 1 and 2 empty.
  if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
  Changed();
}

// Content fills the lists directly, past the setters' checks, so they are checked here before
// Changed joins them.
void Mesh::OnLoaded() {
  for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
    const auto& list = subMeshes_[s];
    if (list.size() % 3 != 0)
      throw std::invalid_argument("sub-mesh " + std::to_string(s) + " has " + std::to_string(list.size()) +
                                  " indices, not a multiple of three");
    for (int i : list)
      if (i < 0 || i >= static_cast<int>(vertices_.size()))
        throw std::out_of_range("sub-mesh " + std::to_string(s) + " names vertex " + std::to_string(i) + " of " +
                                std::to_string(vertices_.size()));
  }
  if (!uv_.empty() && uv_.size() != vertices_.size())
    throw std::invalid_argument("uv has " + std::to_string(uv_.size()) + " entries for " +
                                std::to_string(vertices_.size()) + " vertices");
  Changed();
}

// Sub-meshes of 6 and 3 indices join into nine, so the second one's only triangle is number 2 of
// the whole mesh, at positions 6 to 8.
void Mesh::Changed() {
  triangles_.clear();
  for (const auto& list : subMeshes_) triangles_.insert(triangles_.end(), list.begin(), list.end());
  ++version_;
}

}  // namespace engine
