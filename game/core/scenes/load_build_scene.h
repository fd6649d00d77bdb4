#pragma once
// Loads the scene at a build index when its scene starts; the boot scene uses
// it to open the main menu.
#include "engine/scene/component.h"

namespace game {

class LoadBuildScene : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_buildIndex", _buildIndex);
  }

protected:
  void Start() override;

private:
  int _buildIndex = 1;
};

}  // namespace game
