#pragma once
// Material: how a renderer's sub-mesh is drawn. Only the main texture is kept so far.
#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace engine {

class Material : public Asset {
public:
  Material() = default;
  explicit Material(Texture* mainTexture) : mainTexture_(mainTexture) {}

  Texture* MainTexture() const { return mainTexture_.Get(); }
  void SetMainTexture(Texture* texture) { mainTexture_ = texture; }

  template <class V>
  void Fields(V& v) {
    v("mainTexture", mainTexture_);
  }

private:
  Ref<Texture> mainTexture_;
};

}  // namespace engine
