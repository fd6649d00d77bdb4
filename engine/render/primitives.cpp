/*
 * Builds the cube mesh on the first call to Cube and keeps it in a function-local static, so later
 * calls share one read-only object. Get leads to that same cube whatever type it is given.
 */
#include "engine/render/primitives.h"

#include <vector>

namespace engine {

namespace {

void BuildCube(Mesh& cube) {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face; the corners go round it.
    const Vector3 u = n.x != 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 w = math::Cross(n, u);
    const int first = static_cast<int>(vertices.size());
    // For n = (1, 0, 0), u is (0, 1, 0) and w is (0, 0, 1), so the halved corners start at (0.5,
    // -0.5, -0.5), (0.5, -0.5, 0.5). Their cross product points to -x, hence the reversed order is
    // used.
    const Vector3 corners[4] = {n - u - w, n - u + w, n + u + w, n + u - w};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      vertices.push_back(corners[i] * 0.5f);
      uv.push_back(uvs[i]);
    }
    // Front faces are clockwise seen from outside: their cross product points out.
    const bool outward = math::Dot(math::Cross(corners[1] - corners[0], corners[2] - corners[0]), n) > 0;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    const int reversed[6] = {0, 2, 1, 0, 3, 2};
    for (int i : outward ? order : reversed) triangles.push_back(first + i);
  }
  cube.SetName("Cube");
  cube.SetVertices(std::move(vertices));
  cube.SetUV(std::move(uv));
  cube.SetTriangles(std::move(triangles));
}

struct CubeMesh : Mesh {
  CubeMesh() { BuildCube(*this); }
};

}  // namespace

const Mesh& Primitives::Cube() {
  static const CubeMesh cube;
  return cube;
}

const Mesh& Primitives::Get(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      break;
  }
  return Cube();
}

}  // namespace engine
