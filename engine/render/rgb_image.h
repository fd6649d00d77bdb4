#pragma once
// RgbImage: an RGB picture, 8 bits a channel, stored row by row from the top row
// down (the order of screens and PNG files). The rasteriser draws into one; PNG
// encoding and textures read from one.
#include <cstdint>
#include <vector>

namespace engine {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class RgbImage {
public:
  // Sides above this are refused, so sizes stay far from overflow.
  static constexpr int kMaxSide = 16384;

  RgbImage() = default;
  // A black image; throws std::invalid_argument for sides outside 1..kMaxSide.
  RgbImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0; }

  // (x, y) with y = 0 the top row; throws std::out_of_range outside the image.
  Rgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgb colour);
  void Fill(Rgb colour);

  // Three bytes a pixel (r, g, b), rows from the top.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& MutableBytes() { return bytes_; }

  bool operator==(const RgbImage&) const = default;

private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
