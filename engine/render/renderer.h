#pragma once
// Renderers: components that draw geometry with one material slot per sub-mesh.
// MeshFilter holds the mesh a MeshRenderer on the same object draws.
//
// Property blocks lay values over the shared materials for this renderer only:
// one block for the whole renderer and one per material slot. Drawing a slot
// looks a property up in the slot's block, then the renderer's block, then the
// slot's material, so shared materials never change.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/material_properties.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RenderSystem;

class Renderer : public Component {
public:
  ~Renderer() override;

  // Slot i draws sub-mesh i. Empty slots stay null. Blocks of slots that no
  // longer exist are dropped.
  const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials);
  // The material of slot `index`, or null when there is none.
  Material* SharedMaterial(int index = 0) const;
  void SetSharedMaterial(Material* material);
  // The number of material slots.
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

  // Copies the renderer's block into `block` (cleared when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  // Copies the block of a material slot; throws std::out_of_range for a slot
  // the renderer does not have.
  void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
  // Replaces the renderer's block with a copy of `block`; an empty block removes it.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // The same for one material slot; throws std::out_of_range for a missing slot.
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  // Whether the renderer or any of its slots has a block.
  bool HasPropertyBlock() const;

  // The colour slot `index` draws with: "_Color" from the slot's block, the
  // renderer's block or the slot's material, else white.
  Color SlotColor(int index) const;
  // The mesh this renderer draws, or null when it draws none.
  virtual const Mesh* DrawnMesh() const { return nullptr; }

  template <class V>
  void Fields(V& v) {
    v("materials", materials_);
  }

protected:
  void OnEnable() final;
  void OnDisable() final;

private:
  friend class RenderSystem;
  void CheckSlot(int materialIndex) const;

  std::vector<Ref<Material>> materials_;
  std::optional<MaterialPropertyBlock> block_;
  std::vector<std::optional<MaterialPropertyBlock>> slotBlocks_;
  RenderSystem* system_ = nullptr;  // set while registered for drawing
  int slot_ = -1;
};

class MeshFilter : public Component {
public:
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }
  // What a renderer draws: the mesh, or the built-in primitive when no mesh is set.
  const Mesh* DrawnMesh() const;
  std::optional<PrimitiveType> Primitive() const { return primitive_; }
  void SetPrimitive(std::optional<PrimitiveType> primitive) { primitive_ = primitive; }

  template <class V>
  void Fields(V& v) {
    v("mesh", mesh_);
    v("primitive", primitive_);
  }

private:
  Ref<Mesh> mesh_;
  std::optional<PrimitiveType> primitive_;
};

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
  const Mesh* DrawnMesh() const override;
};

// A sprite (an icon, a mark) with a tint. Kept as state; the rasteriser does not draw sprites.
class SpriteRenderer : public Renderer {
public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  template <class V>
  void Fields(V& v) {
    Renderer::Fields(v);
    v("sprite", sprite_);
    v("color", color_);
  }

private:
  Ref<Sprite> sprite_;
  Color color_ = Color::White();
};

}  // namespace engine
