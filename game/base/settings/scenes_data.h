#pragma once
// The scenes the game moves to by role: the menu, the first location of a new
// run, the boot scene and the abduction scene.
#include "engine/scene/asset.h"
#include "engine/scene/content_refs.h"

namespace game {

class ScenesData : public engine::Asset {
public:
  const engine::SceneReference& Menu() const { return _menu; }
  const engine::SceneReference& Start() const { return _start; }
  const engine::SceneReference& Boot() const { return _boot; }
  const engine::SceneReference& Abduction() const { return _abduction; }

  // The menu and the start scene are needed by every run: content without them is rejected.
  void OnLoaded() override;

  template <class V>
  void Fields(V& v) {
    v("_menu", _menu);
    v("_start", _start);
    v("_boot", _boot);
    v("_abduction", _abduction);
  }

private:
  engine::SceneReference _menu, _start, _boot, _abduction;
};

}  // namespace game
