/*
 * Renders a camera's view into a new texture and, for files, encodes that texture to PNG and
 * writes the bytes.
 */
#include "engine/render/screenshot.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"

namespace engine {

std::unique_ptr<Texture2D> Screenshot::Capture(Camera& camera, int width, int height) {
  // Made before rendering, so sides out of range throw before the camera draws.
  auto texture = std::make_unique<Texture2D>(width, height);
  texture->SetPixels(camera.RenderImage(width, height));
  return texture;
}

bool Screenshot::Save(Camera& camera, std::string_view path, int width, int height) {
  const auto png = Capture(camera, width, height)->EncodeToPNG();
  if (png.empty()) {
    Log::Error("Cannot save the screenshot {0}: the image could not be encoded", path);
    return false;
  }
  // For "shots/a.png" this makes "shots"; a bare file name has no folder to make.
  if (const auto slash = path.rfind('/'); slash != std::string_view::npos && !Files::CreateDirectory(path.substr(0, slash)))
    return false;
  return Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace engine
