#include "engine/render/texture.h"

#include <stdexcept>

namespace engine {

void Texture::OnLoaded() {
  if (width_ < 0 || height_ < 0) throw std::invalid_argument("a texture's width and height must not be negative");
}

}  // namespace engine
