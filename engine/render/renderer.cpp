#include "engine/render/renderer.h"

namespace engine {

Material* Renderer::SharedMaterial(int index) const {
  if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[static_cast<std::size_t>(index)].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
  if (materials_.empty())
    materials_.emplace_back(material);
  else
    materials_[0] = material;
}

}  // namespace engine
