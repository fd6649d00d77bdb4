/*
 * Writes one vector into a renderer's property block for a material slot.
 */
#include "game/presentation/animations/material_changer.h"

namespace game {

void MaterialChanger::Awake() { _renderer->GetPropertyBlock(_propertyBlock, _materialIndex); }

void MaterialChanger::SetMainTex(const engine::Vector4& value) {
  _mainTex = value;
  Apply();
}

void MaterialChanger::Apply() {
  engine::Renderer& renderer = *_renderer;
  // Read again before each write, so values set on the slot elsewhere are carried along.
  renderer.GetPropertyBlock(_propertyBlock, _materialIndex);
  _propertyBlock.SetVector(_propertyName, _mainTex);
  renderer.SetPropertyBlock(_propertyBlock, _materialIndex);
}

}  // namespace game
