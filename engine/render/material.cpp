/*
 * Moves content's colour and main texture into properties_, replacing same-named entries there.
 */
#include "engine/render/material.h"

namespace engine {

void Material::OnLoaded() {
  if (color_) SetColor(*color_);
  if (mainTexture_.IsSet()) SetMainTexture(mainTexture_.Get());
  color_.reset();
  mainTexture_ = nullptr;
}

}  // namespace engine
