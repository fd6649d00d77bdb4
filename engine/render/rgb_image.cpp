/*
 * Maps pixel coordinates to byte positions in one flat array, three bytes a pixel. Single-pixel
 * reads and writes both go through one bounds-checked offset, so a bad coordinate throws before
 * any byte is touched, while filling walks the array directly.
 */
#include "engine/render/rgb_image.h"

#include <stdexcept>
#include <string>

namespace engine {

RgbImage::RgbImage(int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw std::invalid_argument("an image is 1 to " + std::to_string(kMaxSide) + " pixels a side, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

std::size_t RgbImage::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " image");
  // In an image 4 pixels wide, (1, 2) gives (2 * 4 + 1) * 3 = 27, where that pixel's red byte
  // lies.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
}

Rgb RgbImage::Pixel(int x, int y) const {
  const std::size_t i = Offset(x, y);
  return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void RgbImage::SetPixel(int x, int y, Rgb colour) {
  const std::size_t i = Offset(x, y);
  bytes_[i] = colour.r;
  bytes_[i + 1] = colour.g;
  bytes_[i + 2] = colour.b;
}

void RgbImage::Fill(Rgb colour) {
  // A default-constructed image has no bytes, so filling it does nothing.
  for (std::size_t i = 0; i < bytes_.size(); i += 3) {
    bytes_[i] = colour.r;
    bytes_[i + 1] = colour.g;
    bytes_[i + 2] = colour.b;
  }
}

}  // namespace engine
