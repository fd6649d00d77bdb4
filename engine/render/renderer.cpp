#include "engine/render/renderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

namespace engine {

Renderer::~Renderer() { RenderSystem::Leave(*this); }

Material* Renderer::SharedMaterial(int index) const {
  if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[static_cast<std::size_t>(index)].Get();
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
  materials_ = std::move(materials);
  if (slotBlocks_.size() > materials_.size()) slotBlocks_.resize(materials_.size());
}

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
  if (block.IsEmpty())
    block_.reset();
  else
    block_ = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  CheckSlot(materialIndex);
  const auto slot = static_cast<std::size_t>(materialIndex);
  if (slot >= slotBlocks_.size()) slotBlocks_.resize(slot + 1);
  if (block.IsEmpty())
    slotBlocks_[slot].reset();
  else
    slotBlocks_[slot] = block;
}

bool Renderer::HasPropertyBlock() const {
  if (block_) return true;
  for (const auto& b : slotBlocks_)
    if (b) return true;
  return false;
}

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
  if (Mesh* mesh = mesh_.Get()) return mesh;
  return primitive_ ? &Primitives::Get(*primitive_) : nullptr;
}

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
