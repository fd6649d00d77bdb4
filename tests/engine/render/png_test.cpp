/*
 * A generated image is encoded and then read back twice, once by libpng directly and once by the
 * engine's own decoder, so a mistake shared by encoder and decoder would still show. Broken input
 * and empty images must give an empty result and an error in the log.
 */
#include <gtest/gtest.h>

#include <png.h>

#include "engine/core/log.h"
#include "engine/render/png.h"

namespace engine {
namespace {

// Neighbouring pixels and the three channels differ, so swapped axes or channels would show.
// Values wrap at 256: x = 7, y = 0 gives red 259, stored as 3.
RgbImage Pattern(int width, int height) {
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 11),
                            static_cast<std::uint8_t>((x ^ y) * 5)});
  return image;
}

TEST(Png, EncodedBytesDecodeToTheSamePixels) {
  // Rows of 3 and 21 bytes are not multiples of 4, so padding added to rows would show.
  for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {64, 65}}) {
    const RgbImage image = Pattern(w, h);
    const std::vector<std::uint8_t> bytes = Png::Encode(image);
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file as libpng reads it, outside our own decoder.
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, bytes.data(), bytes.size()));
    EXPECT_EQ(read.width, static_cast<png_uint_32>(w));
    EXPECT_EQ(read.height, static_cast<png_uint_32>(h));
    // The output format must be chosen between the begin and finish calls, since PNG_IMAGE_SIZE
    // and the final read depend on it.
    read.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
    // A row stride of 0 means tightly packed rows, the same layout as image.Bytes().
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels, image.Bytes());

    const std::optional<RgbImage> decoded = Png::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, image);
  }
}

TEST(Png, DamagedDataIsRejectedWithOneError) {
  const std::vector<std::uint8_t> good = Png::Encode(Pattern(16, 16));
  // Nothing at all, bytes without a PNG signature, and a valid file cut in half.
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
      std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
  };
  for (const auto& bytes : cases) {
    ScopedLogCapture log;
    EXPECT_FALSE(Png::Decode(bytes));
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Cannot read PNG data"));
  }
}

TEST(Png, EmptyImagesAreNotEncoded) {
  ScopedLogCapture log;
  EXPECT_TRUE(Png::Encode(RgbImage()).empty());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Cannot encode an empty image as PNG"));
}

}  // namespace
}  // namespace engine
