#pragma once
// Image: a graphic that shows a sprite (an atlas region, engine/render) or a plain colour without one.
#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

class Image final : public Graphic {
public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  // The shown part of a filled image, in [0, 1].
  float FillAmount() const { return Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = amount; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  template <class V>
  void Fields(V& v) {
    Graphic::Fields(v);
    v("sprite", sprite_);
    v("type", type_);
    v("fillAmount", fillAmount_);
    v("preserveAspect", preserveAspect_);
  }

private:
  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
