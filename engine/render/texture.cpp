/*
 * Keeps a run-time texture's declared size and its picture in step: constructors build both from
 * the same sides, and replacing the picture is refused unless the sizes match. PNG encoding then
 * works on the stored picture.
 */
#include "engine/render/texture.h"

#include <stdexcept>
#include <string>

#include "engine/render/png.h"

namespace engine {

// Zero passes, as it is the default size and a content texture holds no picture that needs one.
void Texture::OnLoaded() {
  if (width_ < 0 || height_ < 0) throw std::invalid_argument("a texture's width and height must not be negative");
}

// The picture's constructor does the range check, so a side of 0 throws here although the base
// class accepts it.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depthBits_(depthBits), pixels_(width, height) {}

Texture2D::Texture2D(int width, int height) : Texture(width, height), pixels_(width, height) {}

void Texture2D::ReadPixels(const RenderTexture& source) {
  if (source.Width() != Width() || source.Height() != Height())
    throw std::invalid_argument("cannot read a " + std::to_string(source.Width()) + " x " +
                                std::to_string(source.Height()) + " render texture into a " + std::to_string(Width()) +
                                " x " + std::to_string(Height()) + " texture");
  pixels_ = source.Pixels();
}

// Taken by value, so a caller that passes a temporary or moves its image in avoids a pixel copy.
void Texture2D::SetPixels(RgbImage pixels) {
  if (pixels.Width() != Width() || pixels.Height() != Height())
    throw std::invalid_argument("the pixels of a " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                                " texture cannot be " + std::to_string(pixels.Width()) + " x " +
                                std::to_string(pixels.Height()));
  pixels_ = std::move(pixels);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return Png::Encode(pixels_); }

}  // namespace engine
