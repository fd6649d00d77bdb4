#pragma once
// Texture: an image asset known by its identity and its size in pixels. The
// pixels themselves are the rasteriser's business and are not kept here yet.
#include "engine/core/math.h"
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
