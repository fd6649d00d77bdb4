#pragma once
// MaterialChanger: sets a vector property (by default the main texture's
// tiling and offset, "_MainTex_ST") on one material slot of a renderer through
// the renderer's property block for that slot, so the shared material never
// changes. Each write reads the slot's block, sets the property and writes
// the block back: one block write.
#include <string>

#include "engine/core/math.h"
#include "engine/render/material_properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class MaterialChanger : public engine::Component {
public:
  // Tiling x, tiling y, offset x, offset y.
  engine::Vector4 MainTex() const { return _mainTex; }
  // Stores the value and applies it to the renderer at once.
  void SetMainTex(const engine::Vector4& value);

  template <class V>
  void Fields(V& v) {
    v("_renderer", _renderer);
    v("_materialIndex", _materialIndex);
    v("_propertyName", _propertyName);
    v("_mainTex", _mainTex);
  }

protected:
  // Makes the block from the renderer's current block for the slot.
  void Awake() override;

private:
  void Apply();

  engine::Ref<engine::Renderer> _renderer;
  int _materialIndex = 0;
  std::string _propertyName = "_MainTex_ST";
  engine::MaterialPropertyBlock _propertyBlock;
  engine::Vector4 _mainTex{1, 1, 0, 0};
};

}  // namespace game
