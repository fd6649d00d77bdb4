#pragma once
// Texture: an image asset known by its identity and its size in pixels.
// Content textures keep no pixels; Texture2D and RenderTexture, made at run
// time, hold an RGB picture.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rgb_image.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace engine {

class Texture : public Asset {
public:
  Texture() = default;
  Texture(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  template <class V>
  void Fields(V& v) {
    v("width", width_);
    v("height", height_);
  }
  void OnLoaded() override;

private:
  int width_ = 0;
  int height_ = 0;
};

// A render target: what a camera draws into (Camera::SetTargetTexture, then
// Camera::Render). The owner made it and destroys it.
class RenderTexture : public Texture {
public:
  // Throws std::invalid_argument for sides outside 1..RgbImage::kMaxSide.
  RenderTexture(int width, int height, int depthBits = 24);

  int Depth() const { return depthBits_; }
  // The last picture drawn into it (black until then).
  const RgbImage& Pixels() const { return pixels_; }
  RgbImage& MutablePixels() { return pixels_; }

private:
  int depthBits_;
  RgbImage pixels_;
};

// A texture whose RGB pixels the game fills at run time (a screenshot).
class Texture2D : public Texture {
public:
  // Black; throws std::invalid_argument for sides outside 1..RgbImage::kMaxSide.
  Texture2D(int width, int height);

  const RgbImage& Pixels() const { return pixels_; }
  // Copies the whole picture of a render target of the same size; throws
  // std::invalid_argument when the sizes differ.
  void ReadPixels(const RenderTexture& source);
  void SetPixels(RgbImage pixels);
  // The pixels as a PNG file (empty, with a logged error, when encoding fails).
  std::vector<std::uint8_t> EncodeToPNG() const;

private:
  RgbImage pixels_;
};

// A rectangle of a texture in pixels (x, y from the lower left corner).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
  // Lower edges inside, upper edges outside.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("width", width);
    v("height", height);
  }
};

// Sprite: a region of a texture (an atlas entry).
class Sprite : public Asset {
public:
  Sprite() = default;
  Sprite(Texture* texture, Rect rect) : texture_(texture), rect_(rect) {}

  Texture* GetTexture() const { return texture_.Get(); }
  const Rect& TextureRect() const { return rect_; }

  template <class V>
  void Fields(V& v) {
    v("texture", texture_);
    v("rect", rect_);
  }

private:
  Ref<Texture> texture_;
  Rect rect_;
};

}  // namespace engine
