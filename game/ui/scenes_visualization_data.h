#pragma once
// ScenesVisualizationData: the icon of each location, by its scene. The first
// entry of a scene path is the one found (a later one with the same path is
// ignored, as a map keyed by the path would keep the first).
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"

namespace game {

struct SceneVisualization {
  engine::SceneReference Scene;
  engine::Ref<engine::Sprite> Icon;

  template <class V>
  void Fields(V& v) {
    v("Scene", Scene);
    v("Icon", Icon);
  }
};

class ScenesVisualizationData : public engine::Asset {
public:
  // The icon of the scene at `scenePath`, or false.
  bool TryGetIconFor(std::string_view scenePath, engine::Sprite*& icon) const {
    for (const SceneVisualization& entry : _icons)
      if (entry.Scene.path == scenePath) {
        icon = entry.Icon.Get();
        return true;
      }
    return false;
  }

  template <class V>
  void Fields(V& v) {
    v("_icons", _icons);
  }

private:
  std::vector<SceneVisualization> _icons;
};

}  // namespace game
