/*
 * Converts between RgbImage and PNG bytes through libpng's simplified API, wholly in memory. Both
 * directions start from a zeroed png_image and use tightly packed rows of three bytes a pixel. A
 * failure is logged and gives an empty result, after png_image_free has released whatever libpng
 * still holds.
 */
#include "engine/render/png.h"

#include <png.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

png_image Described(int width, int height) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB;
  return png;
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(const RgbImage& image) {
  if (image.Empty()) {
    Log::Error("Cannot encode an empty image as PNG");
    return {};
  }
  png_image png = Described(image.Width(), image.Height());
  png.flags = PNG_IMAGE_FLAG_FAST;
  // The bound libpng guarantees, so the image is compressed once.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<std::uint8_t> out(size);
  const auto stride = static_cast<png_int_32>(image.Width() * 3);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.Bytes().data(), stride, nullptr)) {
    Log::Error("Cannot encode a {0} x {1} image as PNG: {2}", image.Width(), image.Height(), png.message);
    png_image_free(&png);
    return {};
  }
  // On success libpng has set size to the bytes really written, so the unused tail of the
  // worst-case buffer is cut off.
  out.resize(size);
  return out;
}

std::optional<RgbImage> Png::Decode(std::span<const std::uint8_t> bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    Log::Error("Cannot read PNG data: {0}", bytes.empty() ? "no bytes" : png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  // The first read step yields only the header, so an oversized picture is refused before memory
  // for its pixels is allocated.
  if (png.width < 1 || png.height < 1 || png.width > RgbImage::kMaxSide || png.height > RgbImage::kMaxSide) {
    Log::Error("Cannot read PNG data: a {0} x {1} image is larger than {2} pixels a side", png.width, png.height,
               RgbImage::kMaxSide);
    png_image_free(&png);
    return std::nullopt;
  }
  // The first step filled in the file's own format; overwriting it makes the second step convert
  // to 8-bit RGB.
  png.format = PNG_FORMAT_RGB;
  RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  const auto stride = static_cast<png_int_32>(image.Width() * 3);
  // With a null background libpng composites transparent pixels onto what the buffer already
  // holds.
  if (!png_image_finish_read(&png, nullptr, image.MutableBytes().data(), stride, nullptr)) {
    Log::Error("Cannot read PNG data: {0}", png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
