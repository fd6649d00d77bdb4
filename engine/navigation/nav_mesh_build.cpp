/*
 * Collects what a navigation bake works on: settings read from JSON, and triangles appended to
 * shared vertex and index arrays. Each setting is range-checked on its own, then the radius, cell
 * size and tile size are checked together. Boxes become meshes, meshes become world-space
 * triangles, and everything ends in AddTriangles, which validates the indices, records a piece and
 * widens the overall bounds. Pieces keep their own index numbering, so a reader must add the
 * piece's first vertex.
 */
#include "engine/navigation/nav_mesh_build.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {

// Reads one optional number of the section, in (low, high] or, with
// `lowIncluded`, [low, high]; a bad value keeps the default.
template <class T>
void ReadMember(const nlohmann::ordered_json& section, const char* name, T& value, double low, double high,
                bool lowIncluded = false) {
  if (!section.contains(name)) return;
  const auto& v = section[name];
  const bool integral = std::is_integral_v<T>;
  // The type test comes first because get<double>() throws on a value that isn't a number. An
  // integer member also refuses 64.0, which JSON parses as a float.
  const bool fits = v.is_number() && (!integral || v.is_number_integer()) &&
                    (lowIncluded ? v.get<double>() >= low : v.get<double>() > low) && v.get<double>() <= high;
  if (!fits) {
    Log::Error("project.json: navigation.{0}: expected a number {1} {2} and at most {3}; using {4}", name,
               lowIncluded ? "from" : "above", low, high, value);
    return;
  }
  value = v.get<T>();
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::FromJson(const nlohmann::ordered_json& section) {
  NavMeshBuildSettings s;
  if (section.is_null()) return s;
  if (!section.is_object()) {
    Log::Error("project.json: navigation: expected an object; using the default navigation settings");
    return s;
  }
  ReadMember(section, "agentRadius", s.agentRadius, 0, 100);
  ReadMember(section, "agentHeight", s.agentHeight, 0, 100);
  ReadMember(section, "stepHeight", s.stepHeight, 0, 100, true);
  ReadMember(section, "maxSlope", s.maxSlope, 0, 89.9);
  // Must follow agentRadius and precede the cellSize read, so that a missing or bad cellSize falls
  // back to a third of the configured radius: 0.6 gives 0.2.
  s.cellSize = s.agentRadius / 3;
  ReadMember(section, "cellSize", s.cellSize, 0, 10);
  ReadMember(section, "cellHeight", s.cellHeight, 0, 10);
  // A tile with its border must fit the 255 cells of a tile cache layer.
  ReadMember(section, "tileSize", s.tileSize, 15, 128);
  for (const auto& [key, value] : section.items()) {
    static const char* known[] = {"agentRadius", "agentHeight", "stepHeight", "maxSlope", "cellSize", "cellHeight", "tileSize"};
    if (std::find(std::begin(known), std::end(known), key) == std::end(known))
      Log::Error("project.json: navigation.{0}: unknown setting", key);
  }
  // Each value can be in range and still fail together: radius 25 with cell size 0.25 is 100
  // cells, and 2 * 100 + 6 + 64 = 270. The whole struct is then reset, slope and heights included.
  if (2 * static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 6 + s.tileSize > 255) {
    Log::Error("project.json: navigation: the agent radius is too large for the cell size; using the default sizes");
    s = NavMeshBuildSettings{};
  }
  return s;
}

void NavMeshBuildInput::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area) {
  // All checks run before the first insertion, so a throw leaves the input unchanged.
  if (indices.size() % 3 != 0) throw std::invalid_argument("triangle indices come in threes");
  for (int i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
      throw std::invalid_argument("triangle index " + std::to_string(i) + " is out of range");
  if (indices.empty()) return;
  Piece piece;
  // vertices_ holds three floats per vertex: with 24 floats stored, the next piece starts at
  // vertex 8.
  piece.firstVertex = static_cast<int>(vertices_.size() / 3);
  piece.vertexCount = static_cast<int>(vertices.size());
  piece.firstIndex = static_cast<int>(indices_.size());
  piece.indexCount = static_cast<int>(indices.size());
  piece.area = area;
  piece.boundsMin = piece.boundsMax = vertices[static_cast<std::size_t>(indices[0])];
  // Every vertex is copied, even one no triangle uses, because the indices are stored unshifted;
  // such a vertex widens the bounds too.
  for (const Vector3& v : vertices) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    piece.boundsMin = glm::min(piece.boundsMin, v);
    piece.boundsMax = glm::max(piece.boundsMax, v);
  }
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  // The first piece replaces the zero bounds; merging would pull the origin in, turning x 10..12
  // into 0..12.
  if (pieces_.empty()) {
    boundsMin_ = piece.boundsMin;
    boundsMax_ = piece.boundsMax;
  } else {
    boundsMin_ = glm::min(boundsMin_, piece.boundsMin);
    boundsMax_ = glm::max(boundsMax_, piece.boundsMax);
  }
  pieces_.push_back(piece);
}

void NavMeshBuildInput::AddMesh(const Matrix4& localToWorld, std::span<const Vector3> vertices,
                                std::span<const int> indices, int area) {
  std::vector<Vector3> world;
  world.reserve(vertices.size());
  for (const Vector3& v : vertices) world.push_back(math::MultiplyPoint(localToWorld, v));
  // A mirroring transform turns the faces inside out; swap the winding back.
  if (glm::determinant(glm::mat3(localToWorld)) < 0) {
    std::vector<int> swapped(indices.begin(), indices.end());
    // Triangle 0, 1, 2 becomes 0, 2, 1. An incomplete last triple is left alone for AddTriangles
    // to reject.
    for (std::size_t i = 0; i + 2 < swapped.size(); i += 3) std::swap(swapped[i + 1], swapped[i + 2]);
    AddTriangles(world, swapped, area);
  } else {
    AddTriangles(world, indices, area);
  }
}

void NavMeshBuildInput::AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area) {
  // The unit cube's corners lie at ±0.5: scaled by the size they are exactly center ± size / 2.
  const Mesh& cube = Primitives::Cube();
  std::vector<Vector3> corners;
  corners.reserve(cube.Vertices().size());
  for (const Vector3& v : cube.Vertices()) corners.push_back(center + v * size);
  AddMesh(localToWorld, corners, cube.Triangles(), area);
}

}  // namespace engine
