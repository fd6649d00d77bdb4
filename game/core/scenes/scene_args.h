#pragma once
// A location named by its scene (travel-map icons, plot states).
#include "engine/scene/content_refs.h"

namespace game {

class SceneArgs {
public:
  SceneArgs() = default;
  explicit SceneArgs(engine::SceneReference scene) : _scene(std::move(scene)) {}
  const engine::SceneReference& Scene() const { return _scene; }

  template <class V>
  void Fields(V& v) {
    v("_scene", _scene);
  }

private:
  engine::SceneReference _scene;
};

}  // namespace game
