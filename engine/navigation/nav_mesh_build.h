#pragma once
// What a bake needs: the settings (agent size and voxel sizes) and the static
// triangles marked for navigation, each piece with its area.
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float stepHeight = 0.4f;   // the highest ledge an agent steps up or down
  float maxSlope = 45.0f;    // degrees; steeper triangles are not walkable
  float cellSize = 0.5f / 3;  // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  int tileSize = 64;         // cells along one side of a tile

  // The "navigation" section of project.json; every member is optional. A bad
  // member is logged as an error and its default is kept.
  static NavMeshBuildSettings FromJson(const nlohmann::ordered_json& section);
};

// Area index of geometry that blocks but is never walked on ("Not Walkable").
inline constexpr int kNotWalkableArea = -1;
// Detour keeps area bits in 16-bit polygon flags.
inline constexpr int kMaxNavigationAreas = 16;

class NavMeshBuildInput {
public:
  struct Piece {
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices are relative to the piece's first vertex
    int area = 0;                        // index into the project's areas, or kNotWalkableArea
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  };

  // World-space triangles; the front face winds clockwise seen from outside.
  // Out-of-range indices and a count that is no multiple of three throw.
  void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area);
  // Triangles in the space of `localToWorld`.
  void AddMesh(const Matrix4& localToWorld, std::span<const Vector3> vertices, std::span<const int> indices, int area);
  // A box of `size` around `center` in the space of `localToWorld`.
  void AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area);

  bool Empty() const { return pieces_.empty(); }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z
  const std::vector<int>& Indices() const { return indices_; }
  Vector3 BoundsMin() const { return boundsMin_; }
  Vector3 BoundsMax() const { return boundsMax_; }

private:
  std::vector<Piece> pieces_;
  std::vector<float> vertices_;
  std::vector<int> indices_;
  Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
};

}  // namespace engine
