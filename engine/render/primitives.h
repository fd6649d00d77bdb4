#pragma once
// Built-in meshes: what a MeshFilter can name instead of a mesh asset, and the
// one source of box geometry for modules that turn boxes into triangles.
#include "engine/core/enum_names.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Cube };
ENGINE_ENUM(PrimitiveType, Cube)

struct Primitives {
  // A unit cube centred on the origin: 24 vertices (four a face, corners at
  // ±0.5), 12 triangles whose front faces wind clockwise seen from outside.
  static const Mesh& Cube();
  static const Mesh& Get(PrimitiveType type);
};

}  // namespace engine
