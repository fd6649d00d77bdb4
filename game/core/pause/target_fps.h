#pragma once
// Sets the application's target frame rate when its scene starts.
#include "engine/scene/component.h"

namespace game {

class TargetFPS : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("fps", fps);
  }
  int fps = 60;

protected:
  void Start() override;
};

}  // namespace game
