#pragma once
// Sprite: a picture the UI shows, as a data asset. Headless, so only what the
// game and the layout read is kept: the size in pixels, the pivot and the key
// of the texture it is cut from (the seam to the renderer's textures).
//   {"type": "Sprite", "fields": {"texture": "UI/Atlas", "width": 64, "height": 64}}
#include <string>

#include "engine/core/math.h"
#include "engine/scene/asset.h"

namespace engine::ui {

class Sprite final : public Asset {
public:
  const std::string& TextureKey() const { return texture_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  template <class V>
  void Fields(V& v) {
    v("texture", texture_);
    v("width", width_);
    v("height", height_);
    v("pivot", pivot_);
    v("pixelsPerUnit", pixelsPerUnit_);
  }

  void OnLoaded() override;

private:
  std::string texture_;
  float width_ = 0;
  float height_ = 0;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

}  // namespace engine::ui
