#pragma once
// PNG encoding and decoding of RGB images, over libpng.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/rgb_image.h"

namespace engine {

struct Png {
  // The PNG file of an image (8-bit RGB, sRGB). Empty, with a logged error,
  // when the image is empty or libpng fails.
  static std::vector<std::uint8_t> Encode(const RgbImage& image);
  // The picture of a PNG file as 8-bit RGB (grey, palette and 16-bit files are
  // converted, alpha is composited on black). Nothing, with one logged error,
  // for data that is no readable PNG or an image larger than RgbImage::kMaxSide.
  static std::optional<RgbImage> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
