#pragma once
// Screenshots of a camera's view: into a texture the caller owns, or as a PNG
// file under the persistent data path.
#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class Camera;

struct Screenshot {
  // Renders the view of `camera` at width x height into a new texture; the
  // camera's own target is left alone. Throws std::invalid_argument for sides
  // outside 1..RgbImage::kMaxSide.
  static std::unique_ptr<Texture2D> Capture(Camera& camera, int width, int height);
  // Captures and writes the PNG file to `path` (relative to the persistent
  // data path; missing folders are made) atomically. False, with the failure
  // logged, when the file could not be written; an older file stays as it was.
  static bool Save(Camera& camera, std::string_view path, int width, int height);
};

}  // namespace engine
