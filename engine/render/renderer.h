#pragma once
// Renderers: components that draw geometry with one material slot per sub-mesh.
// MeshFilter holds the mesh a MeshRenderer on the same object draws.
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Renderer : public Component {
public:
  // Slot i draws sub-mesh i. Empty slots stay null.
  const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
  // The material of slot `index`, or null when there is none.
  Material* SharedMaterial(int index = 0) const;
  void SetSharedMaterial(Material* material);

  template <class V>
  void Fields(V& v) {
    v("materials", materials_);
  }

private:
  std::vector<Ref<Material>> materials_;
};

class MeshRenderer : public Renderer {};

class MeshFilter : public Component {
public:
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

  template <class V>
  void Fields(V& v) {
    v("mesh", mesh_);
  }

private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
