/*
 * Holds a renderer's material slots and its property blocks, one for the whole renderer and one
 * for each slot, and finds the mesh to draw. The rasteriser asks DrawnMesh for the geometry and
 * SlotColor for the colour of each submesh. Enabling and disabling enter the renderer in
 * RenderSystem and take it out again.
 */
#include "engine/render/renderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

namespace engine {

// Does nothing if OnDisable has already run, since Leave clears system_.
Renderer::~Renderer() { RenderSystem::Leave(*this); }

Material* Renderer::SharedMaterial(int index) const {
  if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[static_cast<std::size_t>(index)].Get();
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
  materials_ = std::move(materials);
  // Drops blocks of slots that are gone, so they cannot come back when the list grows again.
  if (slotBlocks_.size() > materials_.size()) slotBlocks_.resize(materials_.size());
}

// Changes slot 0 only, creating it if there is none; other slots keep their materials.
void Renderer::SetSharedMaterial(Material* material) {
  if (materials_.empty())
    materials_.emplace_back(material);
  else
    materials_[0] = material;
}

void Renderer::CheckSlot(int materialIndex) const {
  if (materialIndex < 0 || materialIndex >= MaterialCount())
    throw std::out_of_range("renderer " + gameObject().Path() + " has no material slot " +
                            std::to_string(materialIndex) + " (it has " + std::to_string(MaterialCount()) + ")");
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  if (block_)
    block = *block_;
  else
    block.Clear();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
  CheckSlot(materialIndex);
  const auto slot = static_cast<std::size_t>(materialIndex);
  if (slot < slotBlocks_.size() && slotBlocks_[slot])
    block = *slotBlocks_[slot];
  else
    block.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // An empty block is stored as no block, which lets HasPropertyBlock test for presence alone.
  if (block.IsEmpty())
    block_.reset();
  else
    block_ = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  CheckSlot(materialIndex);
  const auto slot = static_cast<std::size_t>(materialIndex);
  // Grows only as far as the slot being set, so slotBlocks_ may be shorter than the material list
  // and readers check its size.
  if (slot >= slotBlocks_.size()) slotBlocks_.resize(slot + 1);
  if (block.IsEmpty())
    slotBlocks_[slot].reset();
  else
    slotBlocks_[slot] = block;
}

bool Renderer::HasPropertyBlock() const {
  if (block_) return true;
  // The size alone proves nothing, as entries may have been reset or only filled in by a resize.
  for (const auto& b : slotBlocks_)
    if (b) return true;
  return false;
}

// The slot's block wins over the renderer's, which wins over the material; an empty slot is white.
// A block that sets other properties but no colour is passed over.
Color Renderer::SlotColor(int index) const {
  const auto slot = static_cast<std::size_t>(index);
  if (index >= 0 && slot < slotBlocks_.size() && slotBlocks_[slot] && slotBlocks_[slot]->HasColor(Material::kColor))
    return slotBlocks_[slot]->GetColor(Material::kColor);
  if (block_ && block_->HasColor(Material::kColor)) return block_->GetColor(Material::kColor);
  const Material* material = SharedMaterial(index);
  return material ? material->GetColor() : Color::White();
}

void Renderer::OnEnable() { RenderSystem::Enter(*this); }
void Renderer::OnDisable() { RenderSystem::Leave(*this); }

const Mesh* MeshRenderer::DrawnMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->DrawnMesh() : nullptr;
}

const Mesh* MeshFilter::DrawnMesh() const {
  // A mesh asset takes precedence; the primitive is used only when mesh_ yields none.
  if (Mesh* mesh = mesh_.Get()) return mesh;
  return primitive_ ? &Primitives::Get(*primitive_) : nullptr;
}

}  // namespace engine
