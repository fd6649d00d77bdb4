#pragma once
// MeshCollider: a triangle mesh from content (all sub-meshes). Rays report the
// triangle index and the texture coordinate. Rays do not hit a triangle from
// behind. On a body that is not kinematic the mesh must be convex: a non-convex
// one is used as its convex hull, with one logged error.
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(Mesh* mesh);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);
  ColliderShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("mesh", mesh_);
    v("convex", convex_);
  }

private:
  Ref<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
