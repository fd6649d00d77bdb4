#pragma once
// Opening: the plain scripted mover of a door leaf or lid: from its start pose
// (the target's local pose when the object was made) to an offset pose and
// back, each with its events. It keeps no state of its own: whoever uses it
// restores it (an open leaf is opened again with duration 0).
#include <memory>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/world/doors/opening_states.h"

namespace game {

class Opening : public engine::Component {
public:
  engine::Task<> Open() { return Open(_defaultDuration); }
  engine::Task<> Open(float duration);
  engine::Task<> Close() { return Close(_defaultDuration); }
  engine::Task<> Close(float duration);

  template <class V>
  void Fields(V& v) {
    v("_target", _target);
    v("_localPosition", _localPosition);
    v("_localRotation", _localRotation);
    v("_defaultDuration", _defaultDuration);
    v("_openInteraction", _openInteraction);
    v("_closeInteraction", _closeInteraction);
  }

protected:
  void Awake() override { Made(); }

private:
  // Takes the start pose once, when first needed (a leaf restored before its
  // object woke still opens).
  TransformMovement& Made();

  engine::Ref<engine::Transform> _target;
  engine::Vector3 _localPosition{0, 0, 0};
  engine::Vector3 _localRotation{0, 0, 0};
  float _defaultDuration = 0;
  SceneEvents _openInteraction, _closeInteraction;
  std::unique_ptr<TransformMovement> _movement;
  engine::Vector3 _startPosition{0, 0, 0};
  engine::Quaternion _startRotation{1, 0, 0, 0};
};

}  // namespace game
